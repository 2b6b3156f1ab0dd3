// The complementary or substitute boleto of a title ("C" / "S"): the title is converted
// into a new title (number, accounting account, collection species, bank, account, due
// date, open or updated value) that gets a boleto of its own; the conversion can be undone
// until that boleto is issued. The details of the new title are shown, and its boleto is
// issued, or reprinted (through the boleto web service for "PM" and "PA" accounts).
#pragma once

#include "forms/base/BaseForms.h"

#include "database/Params.h"

#include <QDate>

#include <memory>

class QLabel;
class QLineEdit;
class QRadioButton;

namespace praxo {

class Dataset;
class Query;
class Session;
class TF_Titulo_Receber_Novo_Detalhe;

// The next instalment number after a title number: "123/2" gives prefix "123", instalment
// 2 and no suffix; the separator is the company's.
struct NumeroParcelado {
    QString prefixo;
    QString sufixo;
    int parcela = 1;
};
NumeroParcelado DivideNumeroTitulo(const QString& numero, const QString& separador);

class TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar : public TF_Consult_Form5 {
    Q_OBJECT
public:
    // `titulo` is the list's title dataset positioned on the old title; the parent is the
    // title editor when the editor opens the dialog (its ledger-account rule then runs).
    TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar(Session& session, Dataset& titulo, QWidget* parent = nullptr);
    ~TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar() override;

    QString v_origem_processo = QStringLiteral("C");
    QString v_numero_titulo;
    double v_sequencial_conta_corrente = 0;
    double OldCodBanco = 0;
    double NewCodBanco = 0;

    QLabel* txtCliente;
    QLineEdit* edtTitulo;
    QLineEdit* edtContaContabil;
    QToolButton* btnContaContabil;
    QLabel* lblContaContabil;
    QLineEdit* edtEspecieCobranca;
    QToolButton* btnEspecieCobranca;
    QLabel* lblEspecieCobranca;
    QLineEdit* edtBanco;
    QToolButton* btnBanco;
    QLabel* lblBanco;
    QLineEdit* edtContaCorrente;
    QToolButton* btnContaCorrente;
    QLabel* lblContaCorrente;
    QLineEdit* edtDataVencimento;
    QLabel* txtValor;
    QRadioButton* rbAberto;
    QRadioButton* rbAtualizado;
    QToolButton* B_Gravar;
    // The titles generated from the old title, with their descriptions (the detail window's rows).
    Query* Q_TituloReceberGerado;

    void FormShowComplementar();
    void PropoeNumero();
    void ContaContabilExit();
    void EspecieCobrancaExit();
    void BancoEnter();
    void BancoExit();
    void ContaCorrenteExit();
    // The account search over the bank in the bank field; Null when nothing is chosen.
    QVariant pesquisaContaCorrente(int colunaRetorno);
    // The remittance type of the title's account; empty without an account.
    QString TipoParametrizacao(double titulo);
    void habilitaQueriesPlugBoleto();
    void fechaQueriesPlugBoleto();
    void B_GravarClick();
    void b_detalheClick();
    void b_imprimeClick();
    double TituloGerado();  // 0 when none

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QVariant campo(const QString& nome) const;
    void mostraValor();
    void desfaz();
    void reabreGerado();
    void limpaConta();
    void escolheConta(const QVariant& chave);
    // "(company column of `alias` is :empresa or a company it is a branch of)" when the
    // accounts are the local company's, else empty; binds :empresa to `empresa`.
    QString filtroEmpresa(const QString& alias, const QVariant& empresa, Params& params) const;
    void recusa(const QString& mensagem, QWidget* foco);

    Session& session_;
    Dataset& titulo_;
    TF_Titulo_Receber_Novo_Detalhe* editor_;
    int planoContasUnificado_ = 0;
    int utilizaEmpresaLocal_ = 0;
    std::unique_ptr<Query> gerado_, parametrosPlugBoleto_, obsBanco_, solicitaPlugBoleto_;
};

} // namespace praxo
