// The bank pages of the modality form as data: for a paying bank and a kind of payment,
// which sub-page of the bank tab shows, which payee and tax panels, which captions and
// enabled choices, and what the row receives. One engine applies the tables in a fixed
// order (sub-page rows, PIX rows, per-kind enabling, payee defaults); the form maps the
// result onto its controls by objectName.
#pragma once

#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace praxo::modality {

// The instruction row as the rules read and write it: upper-case column → value; a missing
// key or a null value is an empty column.
using Row = QMap<QString, QVariant>;

bool IsEmpty(const Row& row, const QString& column);
QString Text(const Row& row, const QString& column);

// What the rules did to the form; controls the rules did not touch are absent.
struct FormState {
    QMap<QString, bool> visible;      // sub-pages, panels, controls
    QMap<QString, bool> enabled;      // controls, and choice items as "control:value"
    QMap<QString, QString> caption;   // sub-pages and labels
    QMap<QString, QString> active;    // page control → its active sub-page
    QMap<QString, bool> readOnly;     // data-aware edits and choices
    QString payeeBankExit;            // the payee-bank edit whose exit (bank name, default type) runs
    bool gridRefresh = false;         // the boleto field grid is rebuilt
    QString taxLayout;                // "B" when the barcode-document layout is applied
    bool boletoReset = false;         // the boleto page's code edit emptied and its grid closed

    bool IsVisible(const QString& name, bool otherwise = false) const { return visible.value(name, otherwise); }
    bool IsEnabled(const QString& name, bool otherwise = true) const { return enabled.value(name, otherwise); }
};

// What the page rules read besides the row.
struct PageContext {
    QString leiautePagfor;            // the paying bank's payment-file layout
    bool inserting = false;           // a new row
    QString santanderListText;        // the text the Santander kind list shows
    // The payable title (the list's current row): supplier and separate payee.
    QString razaoSocialFornecedor, tipoPessoaFornecedor, cgcFornecedor;
    qint64 codigoFornecedor = 0;
    QDate dataEmissao;                // the title's issue date (a bill's due date is not earlier)
    QString observacaoPagfor;         // the title's electronic-payment observation
    QString chavePixFornecedor, tipoChaveFornecedor;  // the supplier's PIX key and kind
    QString* ultimaModalidade = nullptr;  // the kind the list banks' field rules last acted on
    qint64 codigoFavorecido = 0;
    QString cgcFavorecido, razaoFavorecido;
    QVariant bancoFavorecido, agenciaFavorecido, digitoAgenciaFavorecido, contaFavorecido, digitoContaFavorecido;
    // The title's local company (Itaú's payer), when found.
    bool empresaLocalFound = false;
    QString empresaRazaoSocial, empresaTipoPessoa, empresaCgc;
};

// The tab of a paying bank ("TabBrasil" ...); empty for a bank without a tab.
QString BankTab(int codigoBancoModalidade, const QString& leiautePagfor);

// ConfiguraPaginaModalidade: the page and field selection for the row's bank and kind.
void ConfigurePage(const PageContext& context, Row& row, FormState& state);

// The HSBC and Bradesco PAGFOR sub-page chosen again from the stored kind when the form
// is shown (before ConfigurePage).
void ChoosePageAtShow(const PageContext& context, Row& row, FormState& state);

// The HSBC kind list: entry `index` of its nine entries chosen (table of the HSBC tab);
// writes the code and its defaults and chooses the sub-page itself.
void ChooseHsbcEntry(int index, const PageContext& context, Row& row, FormState& state);
QStringList HsbcEntries();

// The Bradesco PAGFOR kind list: entry `index` of its eight entries chosen.
void ChoosePagforEntry(int index, const PageContext& context, Row& row, FormState& state);
QStringList PagforEntries();
// The PAGFOR entry of a kind code ("03" is "DOC - Documento Ordem de Crédito"); empty for none.
QString PagforEntryOf(const QString& code);

// Leaving the full "Finalidade" of the Bradesco DOC page: an empty or one-digit account
// kind of the credit page ("1", "2") becomes "01"; the two-digit kinds of the DOC page stay.
void LeaveFinalidadeDoc(Row& row);

// The Citibank branch list ("001" "SÃO PAULO" ...): the name of a branch code, empty for
// a code not in the list.
QString CitibankBranchName(const QString& codigoFilial);
QList<QPair<QString, QString>> CitibankBranches();

} // namespace praxo::modality
