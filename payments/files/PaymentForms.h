// The host's two payment objects as the generators see them: the payment-sending form with
// its queries and the password dialog with its counters and text routines. The host owns
// both (praxo-host fills the queries from the database; the tests fill them in memory) and
// hands Tolvane the address of its form variable and the dialog.
#pragma once

#include "database/Params.h"
#include "platform/Dataset.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace praxo {

namespace pagamento {

// A query of the host's objects: its statement, its parameters and what the host runs when
// it is opened. A query filled in memory has no Fetch and keeps its rows until closed.
class PaymentQuery : public Dataset {
public:
    explicit PaymentQuery(QString name) : Dataset(std::move(name)) {}

    QString SQL;
    Params Parameters;
    PaymentQuery& ParamByName(const QString& name, const QVariant& value) {
        Parameters.Set(name, value);
        return *this;
    }
    QVariant ParamValue(const QString& name) const;

    std::function<void(PaymentQuery&)> Fetch;

protected:
    void OpenCursor() override;
};

} // namespace pagamento

// "Enviar Pagamento Eletrônico para o Banco".
class TF_Enviar_Pagamento_Banco {
public:
    TF_Enviar_Pagamento_Banco() = default;
    virtual ~TF_Enviar_Pagamento_Banco() = default;
    TF_Enviar_Pagamento_Banco(const TF_Enviar_Pagamento_Banco&) = delete;
    TF_Enviar_Pagamento_Banco& operator=(const TF_Enviar_Pagamento_Banco&) = delete;

    // The payment being sent (a row of V_PAGAMENTO_ELETRONICO plus DATA_PAGAMENTO_ARQUIVO).
    pagamento::PaymentQuery Q_Pagamento{QStringLiteral("Q_Pagamento")};
    // The paying account's payment parameters, company, bank and agency.
    pagamento::PaymentQuery Q_Parametro{QStringLiteral("Q_Parametro")};
    // The payment's items; parameters SEQUENCIAL_PAGAMENTO, DATA_PAGAMENTO and, per batch,
    // MODALIDADE_PAGAMENTO and FINALIDADE_DOC.
    pagamento::PaymentQuery Q_Arquivo{QStringLiteral("Q_Arquivo")};
    // The next file number of a payment date (column REMESSA; parameter data).
    pagamento::PaymentQuery Q_Remessa{QStringLiteral("Q_Remessa")};
    // One row per (FINALIDADE_DOC, MODALIDADE_PAGAMENTO) of the payment: NUMERO_LOTE, QTDE_LOTES.
    pagamento::PaymentQuery Q_Lote{QStringLiteral("Q_Lote")};
    // The item statement as designed, ending with the outer select's alias V.
    QString SQLArquivo;
    // Where the last run put its file; empty when it placed none.
    QString ArquivoGerado;
    // The checks the last run's file failed, each as shown; empty when it passed (or none was written).
    QStringList ProblemasArquivo;
};

// "Confirme a senha para cancelar ...": the counters of the file check and the two pads.
class TF_Enviar_Pagamento_Banco_Senha {
public:
    TF_Enviar_Pagamento_Banco_Senha() = default;
    virtual ~TF_Enviar_Pagamento_Banco_Senha() = default;
    TF_Enviar_Pagamento_Banco_Senha(const TF_Enviar_Pagamento_Banco_Senha&) = delete;
    TF_Enviar_Pagamento_Banco_Senha& operator=(const TF_Enviar_Pagamento_Banco_Senha&) = delete;

    // The host's lookup of the generator by bank (parameter codigo_banco); never read here.
    pagamento::PaymentQuery Q_Banco{QStringLiteral("Q_Banco")};

    double ValorTotalArquivo = 0;    // amounts written into the file
    double ValorTotalPagamento = 0;  // the payment's expected total
    double QuantidadeTitulos = 0;    // header and trailer records written
    double QuantidadeGerada = 0;     // every record written

    // Padding only: never trimmed, never cut.
    QString CompletaZerosEsquerda(const QString& Texto, int Tamanho) const;
    QString CompletaBrancosDireita(const QString& Texto, int Tamanho) const;
};

} // namespace praxo
