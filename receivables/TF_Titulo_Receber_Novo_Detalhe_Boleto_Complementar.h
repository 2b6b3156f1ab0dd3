// The complementary or substitute boleto of a title ("C" / "S"): the title is converted
// into a new title (number, accounting account, collection species, bank, account, due
// date, open or updated value) that gets a boleto of its own; the conversion can be undone
// until that boleto is issued.
#pragma once

#include "forms/base/BaseForms.h"

#include <QDate>

class QLabel;
class QLineEdit;
class QRadioButton;

namespace praxo {

class Dataset;
class Query;
class Session;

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
    // `titulo` is the list's title dataset positioned on the old title.
    TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar(Session& session, Dataset& titulo, QWidget* parent = nullptr);
    ~TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar() override;

    QString v_origem_processo = QStringLiteral("C");
    QString v_numero_titulo;
    double v_sequencial_conta_corrente = 0;

    QLabel* txtCliente;
    QLineEdit* edtTitulo;
    QLineEdit* edtContaContabil;
    QLineEdit* edtEspecieCobranca;
    QLineEdit* edtBanco;
    QLineEdit* edtContaCorrente;
    QLineEdit* edtDataVencimento;
    QLabel* txtValor;
    QRadioButton* rbAberto;
    QRadioButton* rbAtualizado;
    QToolButton* B_Gravar;

    void FormShowComplementar();
    void PropoeNumero();
    void ContaCorrenteExit();
    void B_GravarClick();
    void b_imprimeClick();
    double TituloGerado();  // 0 when none

protected:
    void showEvent(QShowEvent* event) override;

private:
    QVariant campo(const QString& nome) const;
    void mostraValor();
    void desfaz();

    Session& session_;
    Dataset& titulo_;
};

} // namespace praxo
