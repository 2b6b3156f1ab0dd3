// The host's remittance form as the writers see it: the remittance query, the layout
// choice, the company and bank queries, the drawer-address lookup and the path of the file
// to write, plus the four text and message methods that Tolvane_2 itself implements.
//
// The host owns the object (praxo-host fills it from the database; the tests fill it in
// memory) and hands Tolvane_2 the address of its variable holding it. The writers only
// read it: they move the query's cursor and open the lookup with its parameter.
#pragma once

#include "platform/Dataset.h"

#include "database/Params.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace praxo {

namespace remessa {

// Radio group "Layout": 0 "CNAB240 Febraban", 1 "CNAB 400", 2 "CNAB 444", 3 "CNAB240 Autbank";
// -1 when nothing is chosen. The form starts it at 1, disabled; the host sets it.
struct TRadioGroup {
    QStringList Items{QStringLiteral("CNAB240 Febraban"), QStringLiteral("CNAB 400"), QStringLiteral("CNAB 444"),
                      QStringLiteral("CNAB240 Autbank")};
    int ItemIndex = 1;
    bool Enabled = false;
};

// A query of the host's form: its rows, its parameter values, and the statement the host
// runs when it is opened (Fetch loads the rows with BeginLoad/LoadRow/EndLoad). A query
// filled in memory has no Fetch and keeps the rows given to it until it is closed.
class TFormQuery : public Dataset {
public:
    explicit TFormQuery(QString name) : Dataset(std::move(name)) {}

    Params Parameters;
    TFormQuery& ParamByName(const QString& name, const QVariant& value) {
        Parameters.Set(name, value);
        return *this;
    }
    QVariant ParamValue(const QString& name) const;

    std::function<void(TFormQuery&)> Fetch;
    // Whether the statement behind Fetch can select fewer columns than all it has, and the
    // columns it then selects (empty: all of them). Closing the query forgets them: opened
    // again, it has every column.
    bool SelectsColumns = false;
    QStringList Columns;
    // Every column the statement has (upper case), known without running it; null when
    // unknown.
    std::function<QStringList()> EveryColumn;

protected:
    void OpenCursor() override;
    void CloseCursor() override { Columns.clear(); }
};

} // namespace remessa

class TF_ArquivoRemessaDetalhe {
public:
    TF_ArquivoRemessaDetalhe();
    virtual ~TF_ArquivoRemessaDetalhe();
    TF_ArquivoRemessaDetalhe(const TF_ArquivoRemessaDetalhe&) = delete;
    TF_ArquivoRemessaDetalhe& operator=(const TF_ArquivoRemessaDetalhe&) = delete;

    // One row per approved instruction of the remittance, in line order; parameters
    // CODIGO_BANCO and SEQUENCIAL_REMESSA. Open when a writer is called.
    remessa::TFormQuery qryRemessaCNAB400{QStringLiteral("qryRemessaCNAB400")};
    remessa::TRadioGroup rgLayout;
    // The company's parameters (parameter EMPRESA) and the bank row with the account's
    // overrides (parameters CODIGO_BANCO, SEQUENCIAL_CONTA).
    remessa::TFormQuery Q_Parametros{QStringLiteral("Q_Parametros")};
    remessa::TFormQuery Q_Banco{QStringLiteral("Q_Banco")};
    // The drawer's address by tax number (parameter CNPJ): endereco, cep, cidade, uf.
    remessa::TFormQuery Q_BradescoRegistro7{QStringLiteral("Q_BradescoRegistro7")};
    // The older per-title datasets of the Banco Real and Itaú writers (parameter
    // SEQUENCIAL_REMESSA), values already at their widths.
    remessa::TFormQuery Q_ArquivoReal{QStringLiteral("Q_ArquivoReal")};
    remessa::TFormQuery Q_ArquivoItau{QStringLiteral("Q_ArquivoItau")};
    // Full path of the file to write, chosen by the host.
    QString NomeArquivoRemessa;

    // The value trimmed of characters up to code 32; Tipo 'A' blanks on the right, 'N'
    // zeros on the left up to Tamanho; with Cortar the first Tamanho characters.
    QString FormataCampo(const QString& Valor, QChar Tipo, int Tamanho, bool Cortar) const;
    // Message box by kind: 0 warning, 1 error, 2 confirmation (Yes/No), 3 information; the
    // answer as the system's box gives it (1 OK, 6 Yes, 7 No); any other kind shows nothing
    // and answers 0.
    int ExibeMensagem(const QString& Mensagem, int Tipo) const;
    // Padding only: never trimmed, never cut.
    QString CompletaBrancosDireita(const QString& Texto, int Tamanho) const;
    QString CompletaZerosEsquerda(const QString& Texto, int Tamanho) const;
};

} // namespace praxo
