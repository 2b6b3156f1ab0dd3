// The receivable-title list: searches titles by company, status and one search field,
// marks titles for the boleto batch, exports them as a comma-separated file and owns the
// title dataset Q_Titulo_Receber with its row rules and the one title editor.
#pragma once

#include "forms/base/TF_EntryGrid2.h"
#include "platform/RowMarks.h"

#include <QDate>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace praxo {

class Query;
class Session;
class TDBGrid;
class ListSearchPanel;
struct ListSearchSetup;
class TF_Listagem;
class TF_Titulo_Receber_Novo_Detalhe;
class TitleQuery;

class TF_Titulo_Receber_Novo : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_Titulo_Receber_Novo(Session& session, QWidget* parent = nullptr);
    ~TF_Titulo_Receber_Novo() override;

    Session& DataSession() const { return session_; }
    TitleQuery* Q_Titulo_Receber;
    Query* Q_Empresa;
    TF_Titulo_Receber_Novo_Detalhe* F_Titulo_Receber_Novo_Detalhe;

    // Search controls.
    QComboBox* DBLookupComboBox1;  // company, item data = code (0: "<Todas>")
    QComboBox* ComboBox1;          // search field
    QComboBox* ComboBox2;          // operator
    QLineEdit* Word_Search;
    QRadioButton* RB_Maiusculas;
    QRadioButton* RB_Minusculas;
    QRadioButton* RB_Identico;
    QCheckBox* CB_Abertos;
    QCheckBox* CB_Liquidados;
    QCheckBox* CB_Vencidos;
    QToolButton* B_Pesquisa;
    QToolButton* B_Reabertura;
    QToolButton* B_Exportar;
    QToolButton* B_Boleto;
    QToolButton* B_SelecionarTodos;
    QToolButton* B_DesmarcarTodos;
    QToolButton* B_InverterSelecao;
    TDBGrid* view_TituloReceber;

    // State read by the editor and the row rules.
    QString sql_anterior;
    QString OrdenacaoCxGrid;
    bool consulta = false;
    bool ConsultaParametrosCobranca = false;
    // The editor shows its title with every field and search locked, only "&Sair" active
    // (the settlement screen's "&Detalhes", the return screens' consultation).
    bool SomenteLeitura = false;
    bool AdiantamentoFornecedorDetalhe = false;
    double id_adiantamento_fornecedor = 0;
    int plano_contas_unificado = 0;
    int BoletosNovos = 0;
    QString ImprimeVisualiza;
    // The choices of the boleto dialog's first title, reused for the rest of a batch.
    QDate ImpressaoBoletoDataBase;
    QString ImpressaoBoletoJustificativa;
    int ImpressaoBoletoValorDocumento = 0;
    // The titles a batch of "&Boleto" refused, each with its reason, told when it ends.
    QStringList RecusasDoLote;

    void FormShow() override;
    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_PrintClick() override;
    void B_PesquisaClick();
    void B_ExportarClick();
    void B_BoletoClick();

    // Search parameters and opening, as callers drive the list without showing it.
    void SetEmpresa(int codigo);  // selects the company box entry
    int Empresa() const;
    void Pesquisa();
    // Rebuilds the ORDER BY list from sorted columns (field name, descending).
    void OrdenaGrid(const QList<QPair<QString, bool>>& colunas);

    // Marks. They are kept beside the dataset as keys (Marcas), never in the rows: marking
    // every title of a long search reads none of them.
    void SetMarca(bool marcado);  // current row
    void MarcaTodos(bool marcado);
    void InverteSelecao();
    int QuantidadeSelecionados();
    int QuantidadeBoletosNovos();
    const RowMarks& Marcas() const { return marks_; }
    // Reads `colunas` (a select list over the list's columns) of every marked title that
    // meets `condicao` (empty: every one), in the grid's order, through a cursor.
    void ParaCadaMarcado(const QString& colunas, const QString& condicao, const std::function<void(const Dataset&)>& linha);

    // Printouts: the printed list of the searched titles, and the report of one title at
    // `Data`, shown or (GeraArquivo) kept as a PDF with the title.
    void MontaListagem(TF_Listagem& listagem);
    void GeraRelatorio(double Chave, const QDate& Data, bool GeraArquivo);

    // Public rules of the title dataset.
    void InsereInconsistencia(double sequencial_titulo_receber, const QString& msg);
    // The inconsistency viewer for the current title (the "Gerado" cell's button).
    void MostraInconsistencias();
    bool habilitarDataEmissao(Dataset& dataSet);
    int DiasEmissaoTituloAvulso();
    bool ValidaDataEmissao(Dataset& dataSet);
    static double ArredondaValor(double x, int n);
    // Runs a change of the current row without the row rules (a refresh from the database).
    void SemRegras(const std::function<void()>& change);

    // The workstation's date (the rules' "today").
    static QDate Hoje();

private:
    void buildScreen();
    static ListSearchSetup searchSetup();
    void loadEmpresas();
    void bindRules();
    // A marked title that already had a boleto when the batch began.
    struct BoletoGerado {
        double chave;
        int empresa;
        QString tipoCobranca;
        bool liquidado;
    };
    std::vector<BoletoGerado> marcadosComBoleto();
    // The batch's marked titles that already had a boleto, shown or printed again.
    void reemiteBoletosGerados(const std::vector<BoletoGerado>& marcados);
    void beforeOpen();
    void afterOpen();
    void afterInsert();
    void afterEdit();
    void beforePost();
    void afterPost();
    void validaEmpenho();
    void validaContaContabil();
    void validaEntidades();
    void mantemLiquidacao();
    void validaAdiantamento();
    QVariant searchValue(int item) const;
    bool visualizaTodosTitulos();
    // The marked titles that meet the condition, counted by the server.
    int contaMarcados(const QString& condicao);
    void marcasMudaram();

    Session& session_;
    std::unique_ptr<TitleQuery> query_;
    std::unique_ptr<Query> empresas_;
    ListSearchPanel* search_ = nullptr;
    bool vSelecao = false;
    RowMarks marks_{QStringLiteral("check"), QStringLiteral("CHAVE")};
};

// The library-wide list instance (the editor and the boleto dialogs reach the list here).
TF_Titulo_Receber_Novo*& F_Titulo_Receber_Novo();

} // namespace praxo
