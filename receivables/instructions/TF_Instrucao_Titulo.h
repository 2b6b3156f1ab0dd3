// The collection-instruction screen ("Instruções"): one instruction (and, for one that
// moves titles to another collection kind, the new kind and its bank account) registered
// for many open titles at once. Titles are searched, added to a pending list and confirmed
// together; confirming writes one instruction row per pending row in one transaction.
//
// In return mode (`devolucao`) the merchandise-return wizard opens it on the open titles of
// one returned order, with the instruction preset and each addition's complement computed
// from the return; every instruction written is linked to the return, and closing checks
// that the integral instructions add up to the return's total.
#pragma once

#include "ContextoDevolucao.h"
#include "TContaCorrente.h"

#include "database/Query.h"
#include "forms/base/BaseForms.h"
#include "platform/Dataset.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace praxo {

class Session;
class TDBGrid;
class TF_Instrucao_Titulo_Detalhe;
class TF_PesquisaGlobal;
class TF_PesquisaGlobal2;

class TF_Instrucao_Titulo : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Instrucao_Titulo(Session& session, QWidget* parent = nullptr);
    ~TF_Instrucao_Titulo() override;

    // The screen shown now (the detail dialog reads it), or nullptr.
    static TF_Instrucao_Titulo* Instancia();

    bool devolucao = false;
    ContextoDevolucao contexto;  // return mode: filled by the opener
    double valor_total = 0;
    QString sql_anterior_titulo;
    QString sql_apos_pesquisa;
    QString sql_apos_pesquisa2;
    TContaCorrente contaCorrenteSelecionada;

    QToolButton* B_Confirmar;
    QComboBox* DBLookupComboBox1;  // company (0 "<Todas>")
    QLineEdit* Edit_Instrucao;
    QToolButton* b_instrucao;
    QLabel* Lb_Instrucao;
    QLineEdit* Edit_Especie;
    QToolButton* b_especie;
    QLabel* Lb_Especie;
    QFrame* Panel_Conta;
    QLineEdit* EdtEmpresaLocal;
    QToolButton* b_empresa_local;
    QLabel* lblDescricaoEmpresaLocal;
    QLineEdit* EdtContaCorrente;
    QToolButton* b_conta_corrente;
    QLabel* lblDescricaoContaCorrente;
    QLabel* lblDescricaoBanco;
    QLabel* lblDescricaoAgencia;
    QCheckBox* CheckBox1;  // "Período"
    QDateEdit* DateEdit1;
    QDateEdit* DateEdit2;
    QRadioButton* RadioVencimento;
    QRadioButton* RadioEmissao;
    QCheckBox* CheckBox_PastaFechada;  // "Todos os Títulos de Pastas Fechadas"
    QCheckBox* CheckBox_Especie;       // "Espécie"
    QLineEdit* Edit_EspecieTitulo;
    QToolButton* b_especie_titulo;
    QLabel* Lb_EspecieTitulo;
    QComboBox* ComboBox1;  // searched column
    QComboBox* ComboBox2;  // operator
    QLineEdit* Edit_Pesquisa;
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioIdentico;
    QToolButton* B_Pesquisa;
    QToolButton* B_PesquisaIncluir;
    QToolButton* b_seleciona;
    QToolButton* B_Adiciona;
    QToolButton* B_Remove;
    QLabel* Lb_Total;

    Query Q_Titulo;
    Dataset Q_Instrucao;
    TDBGrid* DBGrid1;  // titles
    TDBGrid* DBGrid2;  // pending instructions
    TF_Instrucao_Titulo_Detalhe* F_Instrucao_Titulo_Detalhe;

    void FormShow();
    void Edit_InstrucaoExit();
    void b_instrucaoClick();
    void Edit_EspecieExit();
    void b_especieClick();
    void ValidaEmpresaLocal(bool pesquisa);
    bool ValidaContaInstrucao(bool pesquisa);
    void B_PesquisaClick();
    void B_PesquisaIncluirClick();
    void B_AdicionaClick();
    void B_RemoveClick();
    void B_ConfirmarClick();
    void b_selecionaClick();
    void CheckBox1Click();
    void CheckBox_PastaFechadaClick();
    void DBGrid1TitleClick(const QString& coluna);
    static QString Predicado(const QString& operador);
    // The running total under the pending list, as money ("1.380,00").
    static QString TextoTotal(double valor);
    void Montar_SQL_Titulo();
    void Atualiza_Dados();
    bool FormCloseQuery() override;

    // Return mode: the text and parameter of the order's title list, set before showing.
    void AbreTitulosDevolucao(const QString& sql, const QVariant& sequencialPedido);

    // The instruction's complement kind ("N", "D", "C", "V") by the edit's code.
    QString TipoComplemento();
    // Titles selected in the grid (rows of Q_Titulo, from 1, in grid order).
    std::vector<int> LinhasSelecionadas() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Instrucao {
        QString descricao;
        QString tipoComplemento;
        bool complemento = false;
        bool permitida = false;
        bool alteraEspecie = false;
    };
    std::optional<Instrucao> leInstrucao(const QString& codigo);
    bool instrucaoValida(bool focar);
    QString textoBase() const;
    void aplicaParametros(Query& q) const;
    void abreTitulos(const QString& sql);
    QString condicaoPesquisa();
    QString foraDosPendentes() const;
    void preencheLinha(const QVariant& data, const QString& complemento, const QString& observacao);
    void atualizaTotais();
    void limpaConta();
    void presetDevolucao();
    void atualizaMoraMulta(double titulo, double especie, const QString& calculoMora, const QString& calculoMulta);
    void excluiInstrucoesDaDevolucao();
    bool verificaFechamento();
    QVariant parametroEmpresa(const QString& coluna);

    Session& session_;
    TF_PesquisaGlobal2* pesquisa2_;
    TF_PesquisaGlobal* pesquisa_;
    QVariantMap instrucoesDevolucao_;  // the company's return instruction codes
    QVariant limiteInstrucao_;         // the company's highest offered instruction code
    QString sqlDevolucao_;             // return mode: the order's title list
    QString valorPesquisa_;            // the bound value of the last search
    bool mostrado_ = false;
};

} // namespace praxo
