// Step 2 of the homologation page: the folder the boletos are saved in, the test titles and
// their boletos (own engine or boleto web service), and the list "Boletos Gerados" with the
// boleto shown and the title opened for consultation.
#include "TF_ParametrosCobrancaDetalhe.h"

#include "BoletosHomologacao.h"
#include "TitulosHomologacao.h"

#include "boleto/issuing/form/TF_eDocImpressaoBoleto.h"
#include "database/ClausulaIn.h"
#include "database/Session.h"
#include "forms/base/CachedQuery.h"
#include "forms/base/DataControls.h"
#include "platform/AsideFile.h"
#include "platform/Clock.h"
#include "platform/Dataset.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/Field.h"
#include "receivables/TF_Titulo_Receber_Novo.h"
#include "receivables/TF_Titulo_Receber_Novo_Detalhe.h"
#include "receivables/TitleQuery.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QToolButton>

namespace praxo {

namespace {

// Runs at the end of a scope whatever happens there; a failure of its own is not allowed
// to hide the one that ended the scope.
template <typename F>
struct AoSair {
    F f;
    ~AoSair() {
        // A destructor is noexcept by default, so an exception leaving f here would end the
        // program; during unwinding it would do so as well.
        try {
            f();
        } catch (...) {
        }
    }
};
// This deduction guide lets a guard be declared from a lambda alone, as in AoSair x{[...] {...}},
// since the type of a lambda cannot be written out. The guard needs a variable name: an unnamed
// one would run its action at the end of the same statement.
template <typename F>
AoSair(F) -> AoSair<F>;

} // namespace

// Asks for a file name through the save dialog but keeps just the folder; the name typed there is
// dropped, because the boletos get names of their own when they are saved. Cancelling leaves the
// field as it was.
void TF_ParametrosCobrancaDetalhe::B_SalvarBoletosEmClick() {
    const std::optional<QString> arquivo =
        Dialogs().ChooseFile(QStringLiteral("Salvar Em"), QStringLiteral("boletosHomolog.pdf"), QStringLiteral("pdf (*.pdf)"), true);
    if (!arquivo || arquivo->isEmpty())
        return;
    EDT_SalvarBoletosEm->setText(QDir::toNativeSeparators(QFileInfo(*arquivo).absolutePath()) + QDir::separator());
}

// Reads the list again for the company, kind of collection, account and bank of the row on screen.
// It is the common last step of generating and deleting titles, so the buttons that test
// Q_BoletosHomolog see the current rows.
void TF_ParametrosCobrancaDetalhe::ReabreBoletosHomolog() {
    const parametros::ContaHomologacao c{gravacao_.Empresa, table_.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).Value(),
                                         Estado.SequencialCC, Estado.CodigoBanco};
    parametros::AbreBoletosHomolog(session_, *Q_BoletosHomolog, c);
    DBG_BoletosHomolog->reset();
    // The integration id is read for the web service, not shown.
    for (int i = 0; i < DBG_BoletosHomolog->model()->columnCount(); ++i)
        DBG_BoletosHomolog->setColumnHidden(i, DBG_BoletosHomolog->FieldNameOfColumn(i) == QLatin1String("ID_INTEGRACAO_PLUGBOLETO"));
}

// Checks the general parameters and the folder first, and creates the test titles only when both
// pass, so a refused click leaves no titles behind. The kind of account then decides who issues
// the boletos: the web service or the program's own engine.
void TF_ParametrosCobrancaDetalhe::B_GerarBoletosClick() {
    Dataset gerais;
    session_.Select(gerais,
                    QStringLiteral("SELECT n_prefixo_homolog, codigo_cliente_homolog, codigo_agente_homolog, codigo_moeda_homolog, "
                                   "conta_contabil_homolog, qt_titulos_homolog FROM praxo_fin.parametros WHERE codigo_empresa = :e"),
                    {{QStringLiteral("e"), gravacao_.Empresa}});
    // The order of this table is the order in which missing values are reported: one warning per
    // click, for the first empty column.
    static const std::pair<const char*, const char*> exigidos[] = {
        {"N_PREFIXO_HOMOLOG", "Por Favor, informe o Prefixo na aba de Parametros Gerais."},
        {"CODIGO_CLIENTE_HOMOLOG", "Por Favor, informe o Código do Cliente na aba de Parametros Gerais."},
        {"CODIGO_AGENTE_HOMOLOG", "Por Favor, informe o Código do Agente na aba de Parametros Gerais."},
        {"CODIGO_MOEDA_HOMOLOG", "Por Favor, informe o Código da Moeda na aba de Parametros Gerais."},
        {"CONTA_CONTABIL_HOMOLOG", "Por Favor, informe a Conta Contábil na aba de Parametros Gerais."},
        {"QT_TITULOS_HOMOLOG", "Por Favor, informe a Quantidade de Títulos na aba de Parametros Gerais."}};
    // IsEmpty is tested before the field is read, so a company with no parameter row gets the
    // prefix warning. A value made of spaces counts as missing, while a 0 passes.
    for (const auto& [coluna, mensagem] : exigidos)
        if (gerais.IsEmpty() || gerais.FieldByName(QString::fromLatin1(coluna)).AsString().trimmed().isEmpty()) {
            ShowWarning(QString::fromUtf8(mensagem));
            throw Abort();
        }
    QString pasta = EDT_SalvarBoletosEm->text().trimmed();
    if (pasta.isEmpty() || !QFileInfo(pasta).isDir()) {
        Dialogs().Message(MessageKind::Warning, QStringLiteral(".::Atenção::."),
                          QStringLiteral("Caminho para salvar boletos vazio ou não existente. Por Favor, Verifique."), mbOK, mbOK);
        throw Abort();
    }
    // Both separators are tested because the field may end in the native one, a backslash on
    // Windows, or in a slash. The web service printing receives the folder with its ending.
    if (!pasta.endsWith(QLatin1Char('/')) && !pasta.endsWith(QDir::separator()))
        pasta += QLatin1Char('/');
    parametros::PedidoTitulos pedido;
    pedido.empresa = gravacao_.Empresa;
    pedido.prefixo = gerais.FieldByName(QStringLiteral("N_PREFIXO_HOMOLOG")).AsString().trimmed();
    pedido.quantidade = gerais.FieldByName(QStringLiteral("QT_TITULOS_HOMOLOG")).AsInteger();
    pedido.cliente = gerais.FieldByName(QStringLiteral("CODIGO_CLIENTE_HOMOLOG")).Value();
    pedido.agente = gerais.FieldByName(QStringLiteral("CODIGO_AGENTE_HOMOLOG")).Value();
    pedido.moeda = gerais.FieldByName(QStringLiteral("CODIGO_MOEDA_HOMOLOG")).Value();
    // The list shows what was made, whatever failed on the way.
    AoSair reabre{[this] { ReabreBoletosHomolog(); }};
    // The returned keys serve only the own engine further down; the web service calls find the
    // titles through the account key instead. The guard above is declared before this call so that
    // the list is also reopened when the generation stops halfway.
    const QList<qint64> titulos = parametros::GeraTitulosHomologacao(session_, table_, pedido);
    const parametros::ContaHomologacao conta{gravacao_.Empresa, table_.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).Value(),
                                             Estado.SequencialCC, Estado.CodigoBanco};
    if (table_.FieldByName(QStringLiteral("TIPO_COBRANCA_CONTA")).AsString().trimmed() == QLatin1String("P")) {
        // The service registers every test title of the row, then prints each one on its
        // title and one PDF of all into the folder.
        parametros::RegistraBoletosPlugBoleto(session_, conta);
        // Enabled between registering and printing: a failure while printing leaves the button
        // usable, whereas a failed registration does not reach this line.
        B_P2->setEnabled(true);
        parametros::ImprimeBoletosPlugBoletoHomologacao(session_, conta, pasta);
        return;
    }
    // EmiteBoletosProprios receives no titles as arguments; they are handed over as rows under key
    // 10. The key is emptied first so that numbers left from an earlier run are not issued along
    // with the new ones.
    LimpaClausulaIn(session_, 10);
    for (qint64 t : titulos)
        InsereClausulaIn(session_, 10, double(t));
    {
        // The inner block ends before the boletos are saved, so key 10 is emptied as soon as
        // issuing ends, by success or by exception.
        AoSair esvazia{[this] { LimpaClausulaIn(session_, 10); }};
        parametros::EmiteBoletosProprios(session_, gravacao_.Empresa);
    }
    // Must follow the issuing, since it reads the boletos back from titulo_receber_boleto.
    SalvaBoletosHomologacao();
}

// Writes each stored boleto of the test titles into a PDF of its own in the chosen folder. It
// takes the folder from the field again, so it relies on the check made in B_GerarBoletosClick.
void TF_ParametrosCobrancaDetalhe::SalvaBoletosHomologacao() {
    const QString pasta = EDT_SalvarBoletosEm->text().trimmed();
    AoSair aviso{[pasta] { ShowInformation(QStringLiteral("Boletos salvos em: ") + pasta); }};
    const parametros::ContaHomologacao c{gravacao_.Empresa, table_.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).Value(),
                                         Estado.SequencialCC, Estado.CodigoBanco};
    // Has to run before the query, which picks its titles from the rows under key 65.
    parametros::ListaTitulosTeste(session_, 65, c);
    Dataset boletos;
    // Rows without an image are left out here, so the total used in the file names counts just the
    // files to be written. The sort by title number makes the numbering of the files follow the
    // titles.
    session_.Select(boletos,
                    QStringLiteral("SELECT b.boleto_impresso FROM praxo_fin.titulo_receber_boleto b JOIN praxo_fin.titulo_receber t "
                                   "ON t.sequencial_titulo_receber = b.sequencial_titulo_receber WHERE b.sequencial_titulo_receber "
                                   "IN (SELECT numero FROM praxo.clausula_in WHERE chave = 65) AND b.boleto_impresso IS NOT NULL "
                                   "ORDER BY t.numero_titulo, b.sequencial_titulo_receber_boleto"));
    const int total = boletos.RecordCount();
    // The slashes of the date become hyphens because a slash inside the file name would be read as
    // a folder.
    const QString hoje = LocalNow().date().toString(QStringLiteral("dd/MM/yyyy")).replace(QLatin1Char('/'), QLatin1Char('-'));
    int k = 0;
    for (boletos.First(); !boletos.Eof(); boletos.Next()) {
        // Counting starts at 1: the second of three boletos on 5 March 2024 becomes
        // boletoHomolog_2-3_05-03-2024.pdf. Another run on the same day with the same total
        // produces the same names.
        ++k;
        // The name is made here, never taken from stored data.
        WriteFileAside(QDir(pasta).filePath(QStringLiteral("boletoHomolog_%1-%2_%3.pdf").arg(k).arg(total).arg(hoje)),
                       boletos.Fields(0).AsBytes());
    }
}

void TF_ParametrosCobrancaDetalhe::B_VisualizaBoletoClick() {
    // An empty list yields 0, which takes the same error path as a title that has no boleto yet.
    const qint64 titulo = Q_BoletosHomolog->IsEmpty()
                              ? 0
                              : Q_BoletosHomolog->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsLargeInt();
    // The 0 is tested first, so the database is asked only about a real title.
    if (titulo == 0 || !parametros::BoletoGerado(session_, titulo)) {
        ShowError(QStringLiteral("Não existem boletos para serem visualizados."));
        throw Abort();
    }
    boleto::TF_eDocImpressaoBoleto form(session_);
    form.Empresa = gravacao_.Empresa;
    if (!form.ImprimeBoletoGerado(double(titulo), true))
        throw Error(QStringLiteral("O boleto do título %1 não pôde ser aberto.").arg(titulo));
}

// Uses the receivable list form as a carrier: its query is narrowed to the one test title, its
// editor is stripped of the editing commands, and its own change button then opens that title. The
// form is a local object and lasts only until this method returns.
void TF_ParametrosCobrancaDetalhe::B_DetalhesBoletoGeradoClick() {
    if (Q_BoletosHomolog->IsEmpty())
        return;
    // The test title in the receivable-title editor, for consultation only.
    TF_Titulo_Receber_Novo lista(session_, this);
    TitleQuery& titulos = *lista.Q_Titulo_Receber;
    // The query is closed while its parameters change and opened once all of them are set, so it
    // is read just once with the full filter.
    titulos.Close();
    titulos.ParamByName(QStringLiteral("EMPRESA"), gravacao_.Empresa);
    titulos.ParamByName(QStringLiteral("CHAVE"), Q_BoletosHomolog->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).Value());
    // All three situations are passed as S, so that the title is not left out for the one it
    // happens to be in.
    for (const char* situacao : {"ABERTO", "LIQUIDADO", "VENCIDO"})
        titulos.ParamByName(QLatin1String(situacao), QStringLiteral("S"));
    titulos.Open();
    // Both flags and the hidden buttons must be set before the click at the end, which is what
    // opens the editor.
    lista.consulta = true;
    lista.ConsultaParametrosCobranca = true;
    // Consulted only: the editor offers nothing to create, save or split into instalments
    // (absent, not greyed), in its tool bar or its menu.
    TF_Titulo_Receber_Novo_Detalhe& editor = *lista.F_Titulo_Receber_Novo_Detalhe;
    for (QToolButton* b : {editor.B_Novo, editor.B_Grava, editor.B_GerarParcelas})
        editor.SetToolButtonVisible(b, false);
    // The menu entries are looked up by object name; one that the editor does not have is passed
    // over.
    for (const char* item : {"Novo1", "Grava1"})
        if (auto* acao = editor.findChild<QAction*>(QLatin1String(item)))
            acao->setVisible(false);
    lista.B_Altera->click();
}

// Deletes the test titles of the account and kind of collection, not just the selected one. The
// list and the return step are reopened even when there was nothing to delete, so the page matches
// the database afterwards.
void TF_ParametrosCobrancaDetalhe::B_ExcluirTitulosClick() {
    if (!Q_BoletosHomolog->IsEmpty())
        parametros::ExcluiTitulosHomologacao(session_, Estado.SequencialCC,
                                             table_.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).Value());
    ReabreBoletosHomolog();
    AbreProcessaRetorno();
    // Comes after the reopening because it tests the new rows: once all titles are gone the list
    // is empty and the button goes off.
    B_ExcluirTitulos->setEnabled(!Q_BoletosHomolog->IsEmpty() && table_.FieldByName(QStringLiteral("HOMOLOGADA")).AsInteger() == 1);
}

} // namespace praxo
