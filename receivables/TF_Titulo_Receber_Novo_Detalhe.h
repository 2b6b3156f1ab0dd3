// The receivable-title editor: the header of codes with their searches and descriptions,
// the origin group, the "Documento" page, the control states by origin and mode, the field
// exit rules, the bank-account rule with the correspondent swap, and the refresh of the
// list row. Every control is bound to the current row of the list's Q_Titulo_Receber.
#pragma once

#include <functional>

#include "TitleControlStates.h"

#include "forms/base/TF_DetailGrid2.h"
#include "platform/Dialogs.h"

#include <QMap>

#include <memory>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class QVBoxLayout;
class QComboBox;
class QCheckBox;

namespace praxo {

class Query;
class Session;
class TCachedQuery;
class TDBEdit;
class TDBGrid;
class TF_Acompanhamento_Titulo_Receber;
class TF_GerarParcelasContasReceber;
class TF_Titulo_Receber_Novo_Detalhe_Instrucao;
class TF_Titulo_Receber_Novo;
class TitleQuery;

class TF_Titulo_Receber_Novo_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Titulo_Receber_Novo_Detalhe(TF_Titulo_Receber_Novo& lista);
    ~TF_Titulo_Receber_Novo_Detalhe() override;

    // A code field of the header or the document page: its edit, search button and the
    // description beside it (object names DBEdit_<FIELD>, SB_<FIELD>, DBEdit_<DESCRIPTION>).
    struct CodeField {
        TDBEdit* edit = nullptr;
        QToolButton* button = nullptr;
        TDBEdit* descricao = nullptr;
        QLabel* label = nullptr;
    };
    QMap<QString, CodeField> Campos;  // by field name, upper case
    TDBEdit* Edit(const QString& field) const;  // any bound edit by its field name

    QToolButton* B_GerarParcelas;
    QToolButton* B_EnviarAprovacao;
    QGroupBox* RadioGroup_Origem;
    QList<QRadioButton*> OrigemItens;  // in item order; data "valor" is the origin code
    QGroupBox* Panel_Correspondente;
    QLabel* Label_CNPJ;
    QLabel* Label_Empenho;
    QLabel* Label_CotacaoDia;
    QPlainTextEdit* DBMemo_Observacao;
    QTabWidget* PageControl1;
    QWidget* TabSheet_Documento;

    // Editor state (reset at every showing as the rules say).
    int plano_contas_unificado = 0;
    int nUtilizaEmpresaLocal = 0;
    double mora = 0;
    double multa = 0;
    double old_banco = 0, new_banco = 0, old_conta = 0, new_conta = 0;
    double OldCodBanco = 0, NewCodBanco = 0;
    bool PesquisarConta = false;
    int gerou_parcela = 0;
    int gerou_abatimento_integral = 0;
    QString numero;
    bool ImpressaoBoletoPelaTelaTituloReceber = false;
    bool vErroHomologacao = false;
    bool vMostrouTelaImpressaoBoleto = false;

    // The company parameters (every column of praxo_fin.parametros for the company field).
    QMap<QString, QVariant> Q_Parametros;
    void ReabreParametros();
    // The accounting account of the last verifica_conta_contabil (empty without a row).
    QMap<QString, QVariant> Q_ContaContabil;

    // Public rules.
    void FormShowDetalhe();
    void AplicaRegrasControles();
    void ValidaContaCorrente();
    void verifica_conta_contabil(const QVariant& codigo_empenho);
    QVariant pesquisaContaCorrente(int colunaRetorno);
    bool BuscarDadosConta(double sequencial_conta_corrente);
    void AtualizaTituloReceber();
    void OrigemClick(int posicao);
    bool TituloDevolucao() const;

    // Exit rules of the fields (they run when a field is left, and on save for the focused one).
    void ClienteExit();
    void CedenteExit();
    void EmitenteExit();
    void RepresentanteExit();
    void EmpresaExit();
    void EmpresaLocalExit();
    void EspecieExit();
    void ObjetoCustoExit();
    void EmpenhoExit();
    void EspecieCobrancaExit();
    void BancoEnter();
    void BancoExit();
    void NumeroContaChange();
    void NumeroContaExit();
    void IndiceExit();
    void ValorExit();
    void DescontoEnter();
    void DescontoExit();
    void AjustaDataDesconto();
    void HabilitaDesconto(bool habilita);
    void VencimentoOriginalExit();
    void B_GerarParcelasClick();

    void Grava() override;
    void B_NovoClick() override;

    // The pages of the title's lists: collection instructions, follow-up comments and the
    // free observation lines. Their datasets are reopened at every showing (comments when
    // their page is entered); the dialogs edit them through the record-editor protocol.
    TCachedQuery* Q_Instrucao;
    TCachedQuery* Q_Comentario;
    TCachedQuery* Q_Observacao;
    QWidget* TabSheet_Instrucoes;
    QWidget* TabSheet_Comentarios;
    QWidget* TabSheet_Observacoes;
    TDBGrid* Grid_Instrucao;
    TDBGrid* Grid_Comentario;
    TDBGrid* Grid_Observacao;
    QToolButton* b_adiciona_instrucao;
    QToolButton* b_modifica_instrucao;
    QToolButton* b_exclui_instrucao;
    QToolButton* b_adiciona_comentario;
    QToolButton* b_modifica_comentario;
    QToolButton* b_exclui_comentario;
    QToolButton* b_adiciona_observacao;
    QToolButton* b_modifica_observacao;
    QToolButton* b_exclui_observacao;
    TF_Titulo_Receber_Novo_Detalhe_Instrucao* F_Titulo_Receber_Novo_Detalhe_Instrucao;
    TF_Acompanhamento_Titulo_Receber* F_Acompanhamento_Titulo_Receber;
    TF_GerarParcelasContasReceber* F_GerarParcelasContasReceber = nullptr;

    // Approval of manual titles and the receipt history.
    QLabel* Panel_SituacaoAprovacao;
    QLabel* Label_Usuarios;
    QWidget* TabSheet_HistoricoRecebimento;
    TDBGrid* Grid_Baixa;
    Query* Q_Baixa;
    void ConfiguraAprovacao();
    void ColoreSituacaoAprovacao();
    void HabilitaEdicaoTitulo(bool habilita);
    void B_EnviarAprovacaoClick();
    void ReabreHistorico();

    // The read-only history pages: the currency summary beside the receipt history, the
    // conversions the title took part in (origin and destination titles) and the commission
    // it passed on to the titles it was converted into. Reopened when their page is entered.
    Query* Q_Resumo;
    Query* Q_Conversao;
    Query* Q_Origem;
    Query* Q_Destino;
    Query* Q_Comissao_Transferida;
    QWidget* TabSheet_Conversao;
    QWidget* TabSheet_Comissao;
    TDBGrid* Grid_Origem;
    TDBGrid* Grid_Destino;
    QLabel* Label_TotalOrigem;
    QLabel* Label_TotalDestino;
    QLabel* Panel_ComissaoTransferida;
    // Summary rows: captions and values by panel (national, foreign, exchange).
    QLabel* Label_MoedaNacional;
    QLabel* Label_MoedaEstrangeira;
    QLabel* Label_LiquidadoE1;
    QLabel* Label_LiquidadoE2;
    QWidget* Panel_Estrangeira;
    QWidget* Panel_Cotacao;
    QMap<QString, QLabel*> ValoresResumo;  // by column name
    void ReabreResumo();
    void ReabreConversao();
    void ReabreComissao();
    void ExibePaineisMoeda(bool exibe);

    // The Serasa PEFIN item the title belongs to: its titles and its single boleto, issued
    // through a temporary title and kept on the item.
    Query* Q_OrigemSerasa;
    Query* Q_BoletoSerasa;
    QWidget* TabSheet_Serasa;
    TDBGrid* Grid_OrigemSerasa;
    TDBGrid* Grid_BoletoSerasa;
    QLabel* Label_TotalOrigemSerasa;
    QLabel* Label_TotalBoletoSerasa;
    QToolButton* b_visualiza_serasa;
    void ReabreSerasa();
    void VisualizaSerasaClick();

    // Negotiation (the bordereau the title went in; the page shows only when there is one),
    // the history of undone settlements and the profit-and-loss page (by configuration).
    Query* Q_Bordero;
    Query* Q_HistCancelamentoBaixa;
    QWidget* TabSheet_Negociacao;
    QWidget* TabSheet_HistCancelamento;
    QWidget* TabSheet_LucrosPerdas;
    QMap<QString, QLabel*> CamposBordero;  // by column name
    QRadioButton* RB_Banco;
    QRadioButton* RB_Factoring;
    QCheckBox* CB_RetornadoCarteira;
    TDBGrid* Grid_HistCancelamento;
    QComboBox* DBLookupCombo_IndiceLucroPerda;
    void ReabreNegociacao();
    void ReabreCancelamentos();
    void ReabreLucrosPerdas();
    // The profit or loss in the chosen currency: the open value at the due date's rate.
    void IndiceLucroPerdaExit();

    // The boleto page: the title's boletos and their actions, one title or a batch of the
    // list's marked titles.
    QWidget* TabSheet_Boleto;
    TDBGrid* Grid_Boleto;
    Query* qryTituloReceberBoleto;
    QToolButton* b_visualiza_boleto;
    QToolButton* b_envia_boleto;
    QToolButton* b_atualizar_boleto;
    QToolButton* b_substituir_boleto;
    QToolButton* b_complementar_boleto;
    void ReabreBoletos();
    void HabilitaBotoesBoleto();
    void VerificaSituacaoNota(double p_sequencial_titulo_receber);
    void VisualizaBoletoClick();
    void EnviaBoletoClick();
    void AtualizarBoletoClick();
    void ComplementarBoletoClick();
    void SubstituirBoletoClick();

    bool ExisteInstrucaoCampo(const QString& campo);
    void HabilitaEmpresaLocal(bool habilita);
    void ReabreInstrucoes();
    void ReabreComentarios();
    void ReabreObservacoes();
    void AtualizaBotoesInstrucao();
    void AdicionaInstrucaoClick();
    void ModificaInstrucaoClick();
    void ExcluiInstrucaoClick();
    void ObservacaoInstrucaoDblClick();
    void AdicionaComentarioClick();
    void ModificaComentarioClick();
    void ExcluiComentarioClick();
    void AdicionaObservacaoClick();
    void ModificaObservacaoClick();
    void ExcluiObservacaoClick();

    // Field lock as the rules mean it: editable (white) or read only (grey), with the
    // field's search button following when it has one. On a settled title a field its
    // settlement used is never freed.
    void SetLock(QLineEdit* edit, FieldLock lock) const;
    static bool Locked(const QLineEdit* edit);

    void done(int result) override;
    bool FormCloseQuery() override;

protected:
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CodeField& addCode(QWidget* parent, const QString& caption, const QString& field, const QString& descricao);
    TDBEdit* addEdit(QWidget* parent, const QString& caption, const QString& field);
    void buildScreen();
    void montaOrigens();
    void bindRules();
    void search(const QString& field);
    bool inEdit() const;
    bool liquidado() const;  // the row is a saved title already settled
    void set(const QString& field, const QVariant& value);
    void recarrega();  // every control shows the current row again
    QVariant value(const QString& field) const;
    QString text(const QString& field) const;
    void lookupDescricao(const QString& tabela, const QString& campo, const QString& chave, const QString& codigo,
                         const QString& destino);
    void entidadeAtiva(const QString& tabela, const QString& chave, const QVariant& codigo, const QString& mensagem);
    void recusa(MessageKind kind, const QString& mensagem, QWidget* foco);
    void limpaContaCorrente();
    bool possuiInstrucaoCampo(const QString& campo);
    void aplicaEstados(const TitleControlStates& states);
    void bloqueiaComponentes();
    // Opened only to be looked at: every control locked, nothing saved on leaving.
    bool SomenteLeitura() const;
    bool alterandoLista() const;
    QWidget* montaPaginaInstrucoes();
    QWidget* montaPaginaComentarios();
    QWidget* montaPaginaObservacoes();
    QWidget* montaPaginaHistorico();
    QWidget* montaPaginaBoleto();
    QWidget* montaResumoMoedas(QWidget* pai);
    // A titled group on a page with a read-only grid of `q` and its total under it; answers
    // the group's layout, for buttons below.
    QVBoxLayout* gradeComTotal(QWidget* pagina, const char* titulo, Query& q, const char* nomeGrade, TDBGrid*& grade,
                               QLabel*& total, const char* nomeTotal);
    // Runs `reabre` each time the page becomes the current one.
    void aoEntrarNaPagina(QWidget* pagina, std::function<void()> reabre);
    QWidget* montaPaginaConversao();
    QWidget* montaPaginaComissao();
    QWidget* montaPaginaNegociacao();
    QWidget* montaPaginaSerasa();
    QWidget* montaPaginaCancelamento();
    QWidget* montaPaginaLucrosPerdas();
    void atualizarBoletoLote();
    bool possuiHistoricoRecebimento(double titulo);
    bool possuiInstrucaoValor(double titulo);
    bool tituloDeBoletoConvertido();
    double contaDoBoleto();
    void abreBoletoComplementar(const QString& origem);  // "C" complementary, "S" substitute
    void criaConsultasPaginas();
    void validaInstrucao(Dataset& d);
    void verificaExclusaoInstrucao(Dataset& d);
    void salvaTituloEmEdicao(bool somenteAlterado);
    void aplicaRegrasInstrucao();
    void aplicaObservacoes();

    TF_Titulo_Receber_Novo& lista_;
    Session& session_;
    QMap<QString, TDBEdit*> edits_;
    QList<int> listeners_;
    std::unique_ptr<TCachedQuery> instrucoes_, comentarios_, observacoes_;
    std::unique_ptr<Query> baixas_, boletos_, resumo_, conversoes_, origens_, destinos_, comissoes_, borderos_,
        cancelamentos_, origensSerasa_, boletosSerasa_;
};

} // namespace praxo
