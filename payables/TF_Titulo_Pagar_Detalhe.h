// The payable-title editor: the header of codes with their look-ups, the origin group and
// the tabs of one title, always the current row of the list's Q_TituloPagar, which it
// edits in place. The show recomputes the field locks; saving goes through the record
// editor's transaction, or posts and applies the row in the refund mode of the merchandise
// return.
#pragma once

#include "CostLineRules.h"
#include "CurrencyPanels.h"
#include "FieldLocks.h"

#include "forms/base/TF_DetailGrid2.h"
#include "platform/Dialogs.h"

#include <QMap>
#include <QPointer>

#include <memory>
#include <vector>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;

namespace praxo {

class Query;
class Session;
class TDBComboBox;
class TDBEdit;
class TDBGrid;
class TF_GerarParcelasContasPagar;
class TF_Titulo_Pagar_Detalhe_Custo;
class TF_Titulo_Pagar_Detalhe_Modalidade;
class TF_Titulo_Pagar_Detalhe_Ocorrencia;
class TF_Titulo_Pagar_Detalhe_Anexos;
class Dataset;
class TF_Titulo_Pagar;

class TF_Titulo_Pagar_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Detalhe(TF_Titulo_Pagar& lista);
    ~TF_Titulo_Pagar_Detalhe() override;

    // Public state, as the list and the dialogs read it.
    int gerou_parcela = 0;
    QString numero;
    bool aprovacao = false;
    bool v_nota_entrada_fechado = false;
    bool altera_distribuicao = false;
    int plano_contas_unificado = 0;
    bool AtivaOuDesativa = true;
    bool AdiantamentoFornecedorDetalhe = false;

    // Controls by their names (edits, date edits, buttons, memos, tabs).
    QWidget* Controle(const QString& name) const;
    TDBEdit* Edit(const QString& name) const;
    QGroupBox* RG_Origem;
    QMap<QString, QRadioButton*> OrigemItens;  // by origin code
    QToolButton* b_parcela;
    QTabWidget* PageControl1;
    QPlainTextEdit* edmObservacao;
    QPlainTextEdit* edmObservacaoPagEletronico;
    TDBComboBox* DBComboBox1;
    QLabel* Label45;   // "Cotação Dia"
    QWidget* pnlFechamentoCambio;
    TDBGrid* DBGrid2;  // cost lines
    TDBGrid* cxGridAnexos;

    TF_GerarParcelasContasPagar* F_GerarParcelasContasPagar;
    TF_Titulo_Pagar_Detalhe_Custo* F_Titulo_Pagar_Detalhe_Custo;
    void b_adicionaClick();
    void b_modificaClick();
    void b_excluiClick();
    // Stops the caller with its message when the user may not add (0), change (1) or
    // delete (2) cost lines of this title.
    void VerificaPermissaoDistribuicao(int tipo);
    double ADistribuir();

    // The apportionment must equal the title's value, to the cent, when its species asks
    // for it; a mismatch shows its message and stops the caller.
    void Verifica_Rateio();
    static bool RateioConfere(double valorTitulo, double somaRateio);
    void b_parcelaClick();
    void b_del_ocorrenciaClick();
    void B_AdicionaAnexosClick();
    void B_ModificaAnexosClick();
    void B_ExcluiAnexosClick();
    // The link of the "Arquivo" column: the current attachment opened through the shell.
    void AbreAnexoAtual();
    // " &Anexos" of the tab "Nota Entrada": the attachments of the current entry invoice and
    // of the titles tied to it.
    void B_AnexosNotaEntradaClick();
    // Reads the stored title into the list's row as its cached row, without applying it,
    // after the database changed the title (an occurrence).
    void RecarregaTituloPagar();

    // Child datasets.
    TCachedQuery* Q_Custo_Titulo_Pagar;
    Query* Q_Baixa;
    Query* Q_NotaEntrada;
    TCachedQuery* Q_HistoricoOcorrencia;
    TCachedQuery* Q_TituloPagarAnexos;
    TCachedQuery* Q_Titulo_Modalidade;

    // The payment instructions: the modality form edits the current row of Q_Titulo_Modalidade;
    // a row reaches the database only through the checks of ModalidadeAntesDeGravar.
    TF_Titulo_Pagar_Detalhe_Modalidade* F_Titulo_Pagar_Detalhe_Modalidade;
    void SpeedButton1Click();  // Adiciona
    void SpeedButton2Click();  // Modifica
    void SpeedButton3Click();  // Exclui
    void ModalidadeAposAbrir();
    void ModalidadeAposInserir(Dataset& d);
    void ModalidadeAntesDeGravar(Dataset& d);
    double ValorCarteira = 0;  // the part of the net value no instruction covers yet
    // Before the title is posted: its VALOR_CARTEIRA as the instructions leave it.
    void GuardaValorCarteira();
    // The add button and the payee follow both the field locks and the instructions: no
    // new instruction once they cover the net value, no payee change once there is one.
    void AplicaRegrasModalidade();

    // Occurrences: the dialog records one on the title, the database changes the title.
    TF_Titulo_Pagar_Detalhe_Ocorrencia* F_Titulo_Pagar_Detalhe_Ocorrencia;
    TF_Titulo_Pagar_Detalhe_Anexos* F_Titulo_Pagar_Detalhe_Anexos;
    void b_add_ocorrenciaClick();
    // A click on the grid's description column shows the occurrence's observation.
    void MostraObservacaoOcorrencia();

    // The payee tab and the payment history's printout.
    void btnFavorecidoClick();
    void edtFavorecidoExit();
    void LegendaCnpj(const QString& tipoPessoa);
    void b_imprimirClick();
    void SpeedButton6Click();  // "&Vencimentos": the titles of the current entry invoice
    // The gross amount paid by payments tied to no payment instruction; a reversal counts less.
    double ValorBaixadoSemModalidade();
    static QString SqlBaixa();
    // The foreign and quotation panels beside the national one, for a title in a foreign currency.
    void ExibePaineisMoeda(bool estrangeiro);
    PaineisMoeda Paineis;  // the foreign "settled" rows the summary shows
    double LiquidadoNacional = 0, LiquidadoEstrangeiro1 = 0;
    // An advance: its value, compensated, refunded and balance (entry-invoice tab).
    double Compensacao[4] = {0, 0, 0, 0};
    Query* Q_TipoBaixa = nullptr;
    QString sql_baixa;
    Query* Q_ConversaoOrigem = nullptr;
    Query* Q_ConversaoDestino = nullptr;

    // Shows the current title without edit state (a change of an approved or visaed title
    // while the company does not allow it): nothing of the row is ever written.
    void MostraSomenteLeitura(TCachedQuery& table);

    // Saves in refund mode: post, apply, forget the cache, edit again; no transaction of its own.
    void Gravar(TCachedQuery& query);
    bool ModoDevolucao() const;
    void SalvaAntesDoFilho();  // the title reaches the database before a child row refers to it

    void FormShowDetalhe();
    LockInput EntradaBloqueios();
    void AplicaBloqueios(const LockResult& locks);
    void AtivaDesativaControle();
    void desabilita_origem_avulso();
    void habilita_origem_previsao();
    void RegraOrigem();  // the origin-choice rule after a save or edit
    void TravaEmpresa();
    void TravaDataEmissao();
    void Foca(const QString& name);
    void Recarrega();  // every control shows the current row again

    void Calcula_Valor_Liquido();
    double ValorLiquidoCalculado();
    void AtualizaFechamentoCambio();
    double CotacaoIndiceHoje(const QVariant& indice);
    void AplicaLocalCobrancaUsuario();

    // The apportionment: regenerated for an entry-invoice title after every post, inside the
    // caller's transaction (a savepoint) or one of its own.
    void GeraCustoTituloPagar();
    // The checks of a cost line before it is stored, in the order the user meets them, and
    // its history key from the history code.
    void LinhaCustoAntesDeGravar(Dataset& linha);
    CostTitle TituloDoCusto() const;
    int QuantidadeLinhasCusto() const;
    bool Refreshing() const { return refreshing_; }

    // Field exits.
    void EmpresaExit();
    void LocalExit();
    void EspecieExit();
    void NumeroExit();
    void FornecedorExit();
    void BancoExit();
    void IndiceExit();
    void ContratoExit();
    void VencimentoOriginalExit();
    void VencimentoExit();
    void DataDescontoExit();
    void ValorExit();
    void MultaPercExit();
    void MoraPercExit();
    void ValorJurosExit();
    void DescontoExit();
    void DescontoDiarioExit();
    void RG_OrigemClick(const QString& codigo);

    // The searches of the identification and money fields (F3 in their field clicks them).
    void b_EmpresaClick();
    void B_LocalClick();
    void B_EspecieClick();
    void b_FornecedorClick();
    void B_ContratoClick();
    void b_MatriculaClick();
    void b_indiceClick();
    void b_BancoClick();

    void B_GravaClick() override;
    // Every save of the title (Grava, the close question's Sim, before a companion dialog)
    // first refuses a title without its number or its kind, naming it.
    void Grava() override;
    // Saves this title after its apportionment checks and starts the next in the same editor.
    void B_NovoClick() override;
    bool FormCloseQuery() override;
    void done(int result) override;

private:
    void conferePreenchimento();
    void buildScreen();
    QWidget* buildHeader();
    QWidget* buildDocumento();
    QWidget* buildGridTab(const QString& name, const QString& caption, Query* query, TDBGrid** grid,
                          const QStringList& buttons);
    TDBEdit* addEdit(QWidget* parent, const QString& name, const QString& field);
    QToolButton* addButton(QWidget* parent, const QString& name, const QString& caption);
    QToolButton* addSearchButton(TDBEdit* field, const QString& name);
    void montaOrigens();
    void ligaPesquisas();
    void criaPaineisCusto();
    void mostraTotaisCusto();
    void travaLeitura();
    void destravaLeitura();
    void depoisDaLinha();
    void mostraPlanoContas();
    void SpeedButton4Click();  // apportionment-table search
    void Edit2Exit();
    void SpeedButton5Click();  // adds the table's lines
    bool PrazoMinimoCumprido();
    void criaAnexos();
    void botoesAnexos();
    void legendaGrades();  // the captions and formats of the tabs' grids
    bool escolhe(const QString& campo, const QString& coluna, const QVariant& escolhido);
    QVariant pesquisa5(const QString& sql, int resultado, int padrao);
    void abreFilhos();
    void recarregaControles();
    void origemMudou();
    bool emEdicao() const;
    void set(const QString& field, const QVariant& value);
    QVariant value(const QString& field) const;
    void refuse(MessageKind kind, const QString& message, const QString& foco = {});
    void reabilitaTudo();

    TF_Titulo_Pagar& lista_;
    Session& session_;
    QMap<QString, QWidget*> controles_;
    QMap<QString, TDBEdit*> edits_;
    std::vector<std::unique_ptr<Query>> queries_;
    std::unique_ptr<TCachedQuery> custo_;
    std::unique_ptr<TCachedQuery> modalidade_;
    std::unique_ptr<TCachedQuery> ocorrencia_;
    std::unique_ptr<TCachedQuery> anexos_;
    void criaModalidade();
    void preparaModalidade();  // the modality form learns the title's supplier and payee
    void criaOcorrencia();
    void criaFavorecido(QWidget* tab);
    void criaHistorico(QTabWidget* abas);
    void abreHistorico();
    void mostraResumo();
    void criaCompensacao();
    void abreCompensacao();
    std::vector<Query*> abasInformacao_;
    bool carteiraLivre_ = true;
    bool semInstrucoes_ = true;
    QMap<QString, bool> habilitadoPorTrava_;
    void salvaTituloAberto();  // a title not settled and in edit reaches the database first
    QList<int> listeners_;
    bool refreshing_ = false;
    bool somenteLeitura_ = false;
    struct EstadoAntes {
        QPointer<QWidget> controle;
        bool habilitado;
        bool somenteLeitura;
    };
    std::vector<EstadoAntes> antesDaLeitura_;  // the controls before a look locked them
    bool desvinculaNotas_ = false;  // an origin change unlinks the entry invoices at the next save
    void aplicaDesvinculo();
    QString oldOrigem_;
};

} // namespace praxo
