// The editor of one collection-parameter row: a header with the account, the CNAB standard
// and the kind of collection, and the pages "Convênio", "Boleto", "Remessa", "Retorno" and
// "Homologação". Its controls are bound to the list's dataset; the list's hooks save.
#pragma once

#include "GravacaoParametro.h"
#include "RegrasHomologacao.h"

#include "forms/base/TF_DetailGrid5.h"

#include <QMap>

#include <functional>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;

namespace praxo {

class Dataset;
class PainelGradesConta;
class Session;
class TCachedQuery;
class TDBChoice;
class TDBGrid;

class TF_ParametrosCobrancaDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_ParametrosCobrancaDetalhe(Session& session, TCachedQuery& table, parametros::GravacaoParametro& gravacao,
                                 QWidget* parent = nullptr);
    ~TF_ParametrosCobrancaDetalhe() override;

    // What the save reads from the editor (account, bank, flags).
    parametros::EstadoEditor Estado;
    bool ContaValida = false;
    bool FContaDuplicada = false;
    bool FContaCreditoDuplicada = false;
    QString FFaixaInicial;

    QLineEdit* EDT_ContaCorrente;
    QToolButton* B_ContaCorrente;
    QLabel* LBL_Banco;
    QLabel* LBL_Agencia;
    QLabel* LBL_NomeConta;
    QLabel* LBL_Digito;
    QLabel* LBL_NumeroBoleto;
    TDBChoice* CXRDG_CNAB;
    TDBChoice* DBCMB_TipoConta;
    QTabWidget* PGC_Main;
    QTabWidget* PGC_Boleto;
    QTabWidget* PGC_Homolog;
    QPlainTextEdit* DBM_OBSERVACAO_BOLETO;
    // "Gera Remessa" and "Processa Retorno" offer the names of the registered writers and
    // readers (the library installs where they come from); a name may still be typed.
    using NomesRegistrados = std::function<QStringList(bool leitores)>;
    static void SetNomesRegistrados(NomesRegistrados nomes);
    void ListaNomes(const QString& coluna, bool leitores);
    // The account's settlement rules and secured-collection portfolios ("Retorno" page).
    PainelGradesConta* PNL_GradesConta;
    void AplicaCaucionada();

    // The field rules of the pages: each coded field with its search ("..." and F3) and its
    // description, the exits that check and look up, and the groups that follow a check box.
    QToolButton* Botao(const QString& nome) const;
    QToolButton* B_CamposSubstituicao = nullptr;
    QToolButton* B_DiretorioRemessa = nullptr;
    QToolButton* B_VariaveisPrefixo = nullptr;
    QToolButton* B_VariaveisExtensao = nullptr;
    void B_ContaCorrenteClick();
    void ContaCreditoExit();
    void B_ContaCreditoClick();
    void ImprimeEnderecoClick();
    void B_CamposSubstituicaoClick();
    void B_DiretorioRemessaClick();
    void B_VariaveisRemessaClick(const QString& coluna);
    void AplicaGruposDosCampos();
    // The focused edit's exit rule runs itself, so that its refusal stops the save.
    void ExecutaOnExit() override;

    // The bound control of a column (edits, check boxes and choices), by column name.
    QWidget* Controle(const QString& coluna) const { return controles_.value(coluna); }

    void EDT_ContaCorrenteExit();
    void NossoNumeroIniEnter();
    void NossoNumeroIniExit();
    void Pr_AtualizaNumeroBoleto();
    void CarregaDadosConta(qint64 conta);
    void CarregaPadroesBanco(qint64 conta);
    void LimpaCabecalho(bool foco);
    void BloqueiaCabecalho();
    void AtualizaHomologacaoBoleto(int homologado, const QVariant& especie, const QVariant& conta);
    void B_GravaClick() override;
    void B_NovoClick() override;

    // The homologation page: one button per step, the terms box and the finish.
    QGroupBox* GBX_HomologSync;
    QGroupBox* GBX_HomologGerarBoletos;
    QToolButton* B_Sync;
    QToolButton* B_GerarBoletos;
    QToolButton* B_P1;
    QToolButton* B_P2;
    QToolButton* B_P3;
    QToolButton* B_P4;
    QCheckBox* CHK_Termo;
    QToolButton* B_FinalizarHomolog;
    QLineEdit* EDT_SalvarBoletosEm;
    QToolButton* B_SalvarBoletosEm;
    // Step 1's record of the synchronisation; the file name opens the stored answers.
    QLabel* DBT_UsuarioSync;
    QLabel* DBT_DataSync;
    QToolButton* DBTArquivoSync;
    // "Boletos Gerados": the test titles of the row.
    QGroupBox* GBX_BoletosGerados;
    TDBGrid* DBG_BoletosHomolog;
    std::unique_ptr<Dataset> Q_BoletosHomolog;
    QToolButton* B_VisualizaBoleto;
    QToolButton* B_DetalhesBoletoGerado;
    // Step 5: who accepted the terms and who finished, and the hidden "Excluir Títulos".
    QGroupBox* GBX_Termo;
    QGroupBox* GBX_Finalizar;
    QLabel* DBT_UsuarioTermo;
    QLabel* DBT_DataTermo;
    QLabel* DBT_DataHomolog;
    QLabel* DBT_UsuarioHomolog;
    QToolButton* B_ExcluirTitulos;
    bool FBadSync = false;
    bool Usuario_admin = false;
    // The confirmation of the finish; tests and the host may replace it.
    std::function<bool()> LoginHomologacao;

    parametros::EstadoPassos EstadoDosPassos() const;
    void MarcaPasso(int n, const QString& modo);
    void AlternaPasso(int n);
    void B_PClick(int n);
    void AtualizaBotoesPassos();
    void MarcaTermo(bool marcado);
    void B_FinalizarHomologClick();
    void MarcaHomologada(int flag);
    void AjustaBotaoFinalizar();
    void B_GerarBoletosClick();
    void B_SalvarBoletosEmClick();
    void ReabreBoletosHomolog();
    void B_VisualizaBoletoClick();
    void B_DetalhesBoletoGeradoClick();
    void B_ExcluirTitulosClick();
    void B_SyncClick();
    void DBTArquivoSyncClick();
    void SalvaBoletosHomologacao();
    void CarregaTextosHomologacao();
    // The account type and the remittance type decide the CNAB choices, the remittance types
    // offered and the fields of the own engine's files.
    void CMB_TipoChange(bool escolhaDoUsuario = false);
    void CarregaTiposRemessa();
    void CMB_TipoRemessaChange();
    void HabilitaCamposRemessa();
    void HabilitaArquivoRetorno();
    void AjustaGruposTela();

    // Step 3: the remittance that carried the test titles, chosen by its number.
    QLineEdit* EDT_NumeroRemessa;
    QToolButton* SpdB_GerarRemessa;
    QToolButton* DBTArquivoRemessaGerado;
    QLabel* LBL_DataRemessa;
    QLabel* LBL_UsuarioRemessa;
    QLineEdit* EDT_SalvarRemessaEm;       // hidden, with the two buttons below
    QToolButton* B_SalvarRemessaEm;
    QToolButton* B_GeraArquivoHomolog;
    // Step 4: the bank's return and its lines.
    QLineEdit* EDT_SequencialRetorno;
    QToolButton* SpdB_ProcessarRetorno;
    QLabel* LBL_NomeArquivoRetorno;
    QLabel* LBL_DataRetorno;
    TDBGrid* DBG_ProcessaRetorno;
    QToolButton* B_ImportarArquivoRetorno;  // hidden
    QToolButton* B_ProcessarRetorno;        // hidden
    std::unique_ptr<Dataset> Q_ProcessaRetorno;
    QString ArquivoImportado;
    QString DiretorioRetorno;

    void SpdB_GerarRemessaClick();
    void NumeroRemessaExit();
    void DBTArquivoRemessaGeradoClick();
    void SpdB_ProcessarRetornoClick();
    void SequencialRetornoExit();
    void AbreProcessaRetorno();
    void CarregaPassos34();
    void B_SalvarRemessaEmClick();
    void B_GeraArquivoHomologClick();
    void B_ImportarArquivoRetornoClick();
    void ImportaRetornoHomologacao();
    void B_ProcessarRetornoClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void mostraDiasRecebimento(bool mostra);  // the field of bank 1 only, with its caption
    void montaPaginas();
    void montaHomologacao(QWidget* pagina);
    void montaPasso3(QWidget* pagina);
    void montaPasso4(QWidget* pagina);
    void montaPasso5(QWidget* pagina);
    qint64 retornoEmUso();
    qint64 garanteRetorno();
    void gravaEEdita();
    void paginaMudou(int index);
    void foca(const QString& pagina, const QString& controle);
    void montaRegrasCampos();
    void recarregaCampos();
    void esqueceContasEscolhidas();
    void ligaSaida(QLineEdit* edit, std::function<void()> regra, QWidget* foco = nullptr);
    QLineEdit* editDe(const QString& coluna) const;
    QMap<QWidget*, std::function<void()>> regras_;
    QString contaEscolhida_;          // the header number chosen in the search
    qint64 contaCreditoEscolhida_ = 0;  // the credit account chosen in the search
    Session& session_;
    TCachedQuery& table_;
    parametros::GravacaoParametro& gravacao_;
    QMap<QString, QWidget*> controles_;
    qint64 numeroBoletoConta_ = 0;
    bool numeroBoletoContaNulo_ = true;
    int listenerObs_ = 0;
};

} // namespace praxo
