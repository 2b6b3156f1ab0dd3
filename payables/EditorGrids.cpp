// What the editor's grids show: each tab's columns with their captions and display formats,
// the attachment button of the entry invoices, and the total of the advance titles.
#include "TF_Titulo_Pagar_Detalhe.h"

#include "database/Query.h"
#include "forms/base/CachedQuery.h"
#include "forms/base/DataControls.h"
#include "forms/base/ShownColumns.h"
#include "platform/NumberFormat.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace praxo {
namespace {

// Both patterns ask for at least one whole digit and two decimals, so half a unit reads 0.50 and
// zero reads 0.00 instead of an empty cell.
const QString kValor = QStringLiteral("##,###,##0.00");
const QString kValorCurto = QStringLiteral(",0.00");

} // namespace

// Sets up the grids once the form's controls exist, since everything is looked up by object name.
// It also installs the two AfterOpen handlers below, so it has to run before those queries are
// opened for the first time; otherwise that first opening would leave the button and the total as
// they were.
void TF_Titulo_Pagar_Detalhe::legendaGrades() {
    // findChild gives null when the form has no grid of that name.
    auto grade = [this](const char* nome) { return findChild<TDBGrid*>(QLatin1String(nome)); };
    // A missing grid is skipped, so one absent tab does not stop the others from getting their
    // columns. The list is taken by value to let it be moved on to FixaColunas. Each entry is a
    // field name, a caption and, where the value is an amount, a display format; entries without a
    // format leave that member at its default.
    auto fixa = [&](const char* nome, std::vector<ColunaMostrada> colunas) {
        if (TDBGrid* g = grade(nome))
            FixaColunas(*g, std::move(colunas));
    };
    // The field names have to match the columns of the grid's query; the captions are free text
    // and can change without touching the SQL.
    fixa("DBGrid2", {{QStringLiteral("CODIGO_OBJETO_CUSTO"), QStringLiteral("Objeto Custo")},
                     {QStringLiteral("DESCRICAO_OBJETO_CUSTO"), QStringLiteral("Descrição Objeto Custo")},
                     {QStringLiteral("DESCRICAO_EMPENHO"), QStringLiteral("Empenho")},
                     {QStringLiteral("VALOR"), QStringLiteral("Valor"), kValor},
                     {QStringLiteral("OBSERVACAO"), QStringLiteral("Observação")}});
    // Two columns share the caption "Dígito". They are told apart by position: the first follows
    // the branch it belongs to, the second follows the current account, so moving one without its
    // number would mislead the reader.
    fixa("DBGrid3", {{QStringLiteral("CODIGO_BANCO_MODALIDADE"), QStringLiteral("Banco")},
                     {QStringLiteral("MODALIDADE_PAGAMENTO"), QStringLiteral("Modalidade")},
                     {QStringLiteral("DESCRICAO_MODALIDADE"), QStringLiteral("Descrição")},
                     {QStringLiteral("VALOR"), QStringLiteral("Valor"), kValor},
                     {QStringLiteral("CODIGO_BANCO_FORNECEDOR"), QStringLiteral("Banco Fornecedor")},
                     {QStringLiteral("CODIGO_AGENCIA_FORNECEDOR"), QStringLiteral("Agencia Fornecedor")},
                     {QStringLiteral("DIGITO_AGENCIA_FORNECEDOR"), QStringLiteral("Dígito")},
                     {QStringLiteral("CONTA_CORRENTE_FORNECEDOR"), QStringLiteral("CC Fornecedor")},
                     {QStringLiteral("DIGITO_CONTA_FORNECEDOR"), QStringLiteral("Dígito")}});
    // Settlements run from gross through additions and discounts to net, so a clerk can check a
    // line from left to right: 100.00 plus 5.00 less 2.00 gives 103.00. The quotation uses the
    // same two-decimal format as the amounts, so further decimals are not visible here.
    fixa("DBGrid1", {{QStringLiteral("CONCILIADO"), QStringLiteral("Conc.")},
                     {QStringLiteral("DATA"), QStringLiteral("Data")},
                     {QStringLiteral("CODIGO_TIPO_BAIXA"), QStringLiteral("Tipo")},
                     {QStringLiteral("CIFRA"), QStringLiteral("Moeda")},
                     {QStringLiteral("VALOR_BRUTO"), QStringLiteral("Bruto"), kValor},
                     {QStringLiteral("ACRESCIMOS"), QStringLiteral("Acréscimos"), kValor},
                     {QStringLiteral("DESCONTOS"), QStringLiteral("Descontos"), kValor},
                     {QStringLiteral("VALOR_LIQUIDO"), QStringLiteral("Líquido"), kValor},
                     {QStringLiteral("VALOR_COTACAO"), QStringLiteral("Cotação"), kValor},
                     {QStringLiteral("CODIGO_BANCO"), QStringLiteral("Banco")},
                     {QStringLiteral("CODIGO_AGENCIA"), QStringLiteral("Agência")},
                     {QStringLiteral("NUMERO_CONTA"), QStringLiteral("Conta")},
                     {QStringLiteral("SITUACAO"), QStringLiteral("Situação")},
                     {QStringLiteral("DOCUMENTO"), QStringLiteral("Documento")},
                     {QStringLiteral("OBSERVACAO"), QStringLiteral("Observações")},
                     {QStringLiteral("USUARIO"), QStringLiteral("Usuário")},
                     {QStringLiteral("DATA_CRIACAO"), QStringLiteral("Data Criação")}});
    // The last column reads OBSERVACAO_MOSTRAR, not OBSERVACAO as in the other grids; the query
    // behind this grid has to supply a field of that name.
    fixa("DBGrid4", {{QStringLiteral("ID_HISTORICO_OCORRENCIA"), QStringLiteral("Id")},
                     {QStringLiteral("DATA"), QStringLiteral("Data")},
                     {QStringLiteral("USUARIO"), QStringLiteral("Usuário")},
                     {QStringLiteral("ID_OCORRENCIA_PAGAR"), QStringLiteral("Ocorrência")},
                     {QStringLiteral("DESCRICAO_OCORRENCIA"), QStringLiteral("Descrição")},
                     {QStringLiteral("COMPLEMENTO"), QStringLiteral("Complemento")},
                     {QStringLiteral("OBSERVACAO_MOSTRAR"), QStringLiteral("Observação")}});
    // Just the description and the file name are listed, so the attachment's content has no column
    // here.
    fixa("cxGridAnexos", {{QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")},
                          {QStringLiteral("NOME_ARQUIVO"), QStringLiteral("Arquivo")}});
    // Total, paid and advance amounts are three separate fields of the invoice row, formatted
    // alike so that they can be compared across the line.
    fixa("DBGrid5", {{QStringLiteral("NUMERO_NOTA"), QStringLiteral("Nota Entrada")},
                     {QStringLiteral("ESPECIE"), QStringLiteral("Espécie")},
                     {QStringLiteral("SERIE"), QStringLiteral("Série")},
                     {QStringLiteral("DATA_ENTRADA"), QStringLiteral("Data Entrada")},
                     {QStringLiteral("DATA_EMISSAO"), QStringLiteral("Data Emissão")},
                     {QStringLiteral("CATEGORIA"), QStringLiteral("Categoria")},
                     {QStringLiteral("VALOR_TOTAL"), QStringLiteral("Valor Total"), kValorCurto},
                     {QStringLiteral("VALOR_PAGO"), QStringLiteral("Valor Pago"), kValorCurto},
                     {QStringLiteral("ADIANTAMENTO"), QStringLiteral("Valor Adiantamento"), kValorCurto},
                     {QStringLiteral("ORDEM_COMPRA"), QStringLiteral("Ordem Compra")}});
    // DATA_BAIXA and VALOR_PAGO also appear in the advance titles' grid further down, but each
    // grid names its own columns, so a change of caption has to be made in both.
    fixa("DBGridTipoBaixa", {{QStringLiteral("CHAVE"), QStringLiteral("Chave")},
                             {QStringLiteral("NUMERO"), QStringLiteral("Número")},
                             {QStringLiteral("FORNECEDOR"), QStringLiteral("Fornecedor")},
                             {QStringLiteral("DATA_BAIXA"), QStringLiteral("Data Baixa")},
                             {QStringLiteral("VALOR_PAGO"), QStringLiteral("Valor Pago"), kValorCurto}});
    // Three dates stand in this grid under different captions: the payment's, the settlement's and
    // a plain DATA beside the user. No column holds an amount, so no format is given.
    fixa("TabSheet7_Grid", {{QStringLiteral("CHAVE"), QStringLiteral("Chave")},
                            {QStringLiteral("NUMERO_PAGAMENTO"), QStringLiteral("Número Pagamento")},
                            {QStringLiteral("DATA_PAGAMENTO"), QStringLiteral("Data Pagamento")},
                            {QStringLiteral("MODALIDADE"), QStringLiteral("Modalidade")},
                            {QStringLiteral("RETORNO"), QStringLiteral("Retorno")},
                            {QStringLiteral("DATA_BAIXA"), QStringLiteral("Data Baixa")},
                            {QStringLiteral("USUARIO"), QStringLiteral("Usuário")},
                            {QStringLiteral("DATA"), QStringLiteral("Data")}});
    // VALOR_PAGO is the column added up for the "Total Pago" box below. Renaming the field in the
    // query means changing it here and in that loop.
    fixa("tabTitulosAdiantamento_Grid", {{QStringLiteral("CHAVE"), QStringLiteral("Chave")},
                                         {QStringLiteral("NUMERO_TITULO"), QStringLiteral("Número Título")},
                                         {QStringLiteral("VALOR_TITULO"), QStringLiteral("Valor Título"), kValorCurto},
                                         {QStringLiteral("DATA_BAIXA"), QStringLiteral("Data Baixa")},
                                         {QStringLiteral("FORNECEDOR"), QStringLiteral("Fornecedor")},
                                         {QStringLiteral("VALOR_PAGO"), QStringLiteral("Valor Pago"), kValorCurto}});
    // BAIXA and CANCELAMENTO are shown side by side, so each line ties a cancellation to the
    // settlement it undid.
    fixa("tbHistoricoCancelamentoBaixa_Grid", {{QStringLiteral("CANCELAMENTO"), QStringLiteral("Cancelamento")},
                                               {QStringLiteral("USUARIO"), QStringLiteral("Usuário")},
                                               {QStringLiteral("BAIXA"), QStringLiteral("Baixa")},
                                               {QStringLiteral("VALOR"), QStringLiteral("Valor"), kValor}});
    // The origin and destination grids of a conversion share one list, which keeps their columns
    // identical for comparison. It is const and fixa takes its argument by value, so each call
    // works on a copy and the second still finds the list complete.
    const std::vector<ColunaMostrada> conversao{{QStringLiteral("LOCAL"), QStringLiteral("Local")},
                                                {QStringLiteral("EMPRESA"), QStringLiteral("Empresa")},
                                                {QStringLiteral("CHAVE"), QStringLiteral("Chave")},
                                                {QStringLiteral("ESP"), QStringLiteral("Esp")},
                                                {QStringLiteral("NUMERO_TITULO"), QStringLiteral("Número Título")},
                                                {QStringLiteral("DATA_EMISSAO"), QStringLiteral("Emissão")},
                                                {QStringLiteral("DATA_VENCIMENTO"), QStringLiteral("Vencimento")},
                                                {QStringLiteral("VALOR"), QStringLiteral("Valor"), kValorCurto}};
    fixa("DBGridConversaoOrigem", conversao);
    fixa("DBGridConversaoDestino", conversao);

    // The entry invoices' attachments are offered while the tab lists an invoice.
    Q_NotaEntrada->AfterOpen = [this](Dataset& d) {
        // The button is looked up again at each opening, so a form without it is tolerated. An
        // empty result disables it, and a later opening with rows enables it again.
        if (QWidget* b = Controle(QStringLiteral("B_AnexosNotaEntrada")))
            b->setEnabled(!d.IsEmpty());
    };

    // "Total Pago" under the advance titles that paid this one.
    if (QWidget* tab = Controle(QStringLiteral("tabTitulosAdiantamento")); tab && abasInformacao_.size() > 1) {
        // The guard above asks for more than one entry because index 1 is used below. Without the
        // tab or that entry, the total is not built at all.
        auto* linha = new QHBoxLayout;
        // The stretch takes the free width and pushes caption and box to the right edge.
        linha->addStretch();
        linha->addWidget(new QLabel(QStringLiteral("Total Pago"), tab));
        auto* total = new QLineEdit(tab);
        total->setObjectName(QStringLiteral("edtTotalPago"));
        total->setReadOnly(true);
        // Read-only alone would still let the Tab key stop here; without focus the box is passed
        // over.
        total->setFocusPolicy(Qt::NoFocus);
        total->setAlignment(Qt::AlignRight);
        // The box is made in code, so it is entered by hand under the same name as its objectName
        // to be found among the form's controls.
        controles_[QStringLiteral("edtTotalPago")] = total;
        linha->addWidget(total);
        // The cast is unchecked: the tab has to have a box layout already when this runs.
        // addLayout hands the row over to that layout, which then owns it.
        static_cast<QBoxLayout*>(tab->layout())->addLayout(linha);
        // The handler keeps a plain pointer to the box, which the tab owns as its parent, so the
        // query must not be opened after the tab is destroyed. The total is computed on opening;
        // later changes to the rows show after the next one.
        abasInformacao_[1]->AfterOpen = [total](Dataset& d) {
            // Starting at zero makes an empty list show 0.00 instead of the previous title's
            // total.
            double soma = 0;
            for (d.First(); !d.Eof(); d.Next())
                soma += d.FieldByName(QStringLiteral("VALOR_PAGO")).AsFloat();
            // The loop leaves the cursor past the last row; going back to the first gives the grid
            // a current row again. Payments of 100.00 and 50.50 then read 150.50 in the box, in
            // the same pattern as the grid's column.
            d.First();
            total->setText(FormatFloat(u",0.00", soma));
        };
    }
}

} // namespace praxo
