#include "TF_EntryGrid2.h"

#include "CachedQuery.h"
#include "DataControls.h"
#include "FormErrors.h"
#include "Rights.h"
#include "SqlMarkers.h"
#include "TF_FiltroGlobal.h"
#include "TF_Listagem.h"

#include "database/Query.h"
#include "platform/Errors.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QToolButton>

namespace praxo {

namespace {
// The SQL-wait cursor, restored also on failure.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};
} // namespace

TF_EntryGrid2::TF_EntryGrid2(QWidget* parent) : TF_Global_Form5(parent, EnterRule::C) {
    setWindowTitle(QStringLiteral("F_EntryGrid2"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    B_Novo = AddToolButton(QStringLiteral("B_Novo"), QStringLiteral("&Novo"), QStringLiteral("Cria um novo registro"));
    B_Altera = AddToolButton(QStringLiteral("B_Altera"), QStringLiteral("&Altera"), QStringLiteral("Altera o registro corrente"));
    B_Exclui = AddToolButton(QStringLiteral("B_Exclui"), QStringLiteral("&Exclui"), QStringLiteral("Exclui o registro corrente"));
    AddSeparator(QStringLiteral("ToolButton5"));
    B_Filtro = AddToolButton(QStringLiteral("B_Filtro"), QStringLiteral("&Filtro"), QStringLiteral("Filtra os dados"));
    B_Print = AddToolButton(QStringLiteral("B_Print"), QStringLiteral("&Imprime"),
                            QStringLiteral("Imprime relatório de conferência"));
    B_Print->setEnabled(false);
    AddSeparator(QStringLiteral("ToolButton6"));
    B_Sair = AddToolButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a tela"));

    Novo1 = AddMenuItem(QStringLiteral("Novo1"), QStringLiteral("&Novo"), QKeySequence(Qt::Key_Insert));
    Altera1 = AddMenuItem(QStringLiteral("Altera1"), QStringLiteral("&Altera"), QKeySequence(Qt::ALT | Qt::Key_Return));
    Exclui1 = AddMenuItem(QStringLiteral("Exclui1"), QStringLiteral("&Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    Filtro1 = AddMenuItem(QStringLiteral("Filtro1"), QStringLiteral("&Filtro"), QKeySequence(Qt::CTRL | Qt::Key_F));
    Imprime1 = AddMenuItem(QStringLiteral("Imprime1"), QStringLiteral("&Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P));
    Sair1 = AddMenuItem(QStringLiteral("Sair1"), QStringLiteral("&Sair"), QKeySequence(Qt::ALT | Qt::Key_F4));

    auto guarded = [this](auto handler) { return [this, handler] { RunGuarded([this, handler] { (this->*handler)(); }); }; };
    connect(B_Novo, &QToolButton::clicked, this, guarded(&TF_EntryGrid2::B_NovoClick));
    connect(B_Altera, &QToolButton::clicked, this, guarded(&TF_EntryGrid2::B_AlteraClick));
    connect(B_Exclui, &QToolButton::clicked, this, guarded(&TF_EntryGrid2::B_ExcluiClick));
    connect(B_Filtro, &QToolButton::clicked, this, guarded(&TF_EntryGrid2::B_FiltroClick));
    connect(B_Print, &QToolButton::clicked, this, guarded(&TF_EntryGrid2::B_PrintClick));
    connect(B_Sair, &QToolButton::clicked, this, &TF_Global_Form5::B_SairClick);
    const std::pair<QAction*, QToolButton*> menu[] = {{Novo1, B_Novo},     {Altera1, B_Altera}, {Exclui1, B_Exclui},
                                                      {Filtro1, B_Filtro}, {Imprime1, B_Print}, {Sair1, B_Sair}};
    for (const auto& [item, button] : menu)
        connect(item, &QAction::triggered, button, [button] {
            if (button->isEnabled())
                button->click();
        });
    resize(760, 480);
}

void TF_EntryGrid2::showEvent(QShowEvent* event) {
    TF_Global_Form5::showEvent(event);
    if (!shown_) {
        shown_ = true;
        RunGuarded([this] { FormShow(); });
    }
}

void TF_EntryGrid2::FormShow() {
    if (!MainTableFiltro)
        MainTableFiltro = MainTable;
    SQL_INICIAL_Filtro = MainTableFiltro->SQL;
    QCoreApplication::processEvents();
    const UserRights rights = ReadUserRights(MainTable->DataSession());
    NO_Insert = rights.NO_Insert;
    NO_Update = rights.NO_Update;
    NO_Delete = rights.NO_Delete;
    B_Novo->setEnabled(!NO_Insert);
    B_Altera->setText(NO_Update ? QStringLiteral("&Visualiza") : QStringLiteral("&Altera"));
    B_Exclui->setEnabled(!NO_Delete);
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    MainTable->Open();
}

void TF_EntryGrid2::filtra(bool oculto, const QString& condicaoExtra) {
    const QString kept = MainTableFiltro->SQL;
    TF_FiltroGlobal dialog(this);
    dialog.SQL_MAINTABLE = SQL_INICIAL_Filtro;
    dialog.MemoWhere->setPlainText(ULTIMO_CRITERIO_Filtro);
    dialog.Valores = ULTIMOS_VALORES_Filtro;
    dialog.CONDICAO_EXTRA = condicaoExtra;
    dialog.SetOrdem(ULTIMO_ORDER_BY_Filtro.split(QLatin1Char(','), Qt::SkipEmptyParts));
    const QString result = dialog.Filtro(*MainTableFiltro, oculto);
    // The same statement with the same bound values changes nothing.
    bool sameValues = true;
    for (const auto& [name, value] : dialog.Valores.Items()) {
        const QVariant* current = MainTableFiltro->Parameters().Find(name);
        sameValues = sameValues && current && *current == value;
    }
    if (result.compare(kept, Qt::CaseInsensitive) == 0 && sameValues)
        return;
    ULTIMO_CRITERIO_Filtro = dialog.MemoWhere->toPlainText();
    ULTIMOS_VALORES_Filtro = dialog.Valores;
    ULTIMO_ORDER_BY_Filtro = dialog.OrdemTexto();
    if (oculto)
        ULTIMA_CONDICAO_EXTRA = dialog.CONDICAO_EXTRA;
    WaitCursor wait;
    MainTableFiltro->SQL = result;
    for (const auto& [name, value] : dialog.Valores.Items())
        MainTableFiltro->ParamByName(name, value);
    MainTableFiltro->Open();
}

void TF_EntryGrid2::B_FiltroClick() { filtra(false, ULTIMA_CONDICAO_EXTRA); }

void TF_EntryGrid2::AplicaFiltro(const QString& condicao) {
    try {
        filtra(true, condicao);
    } catch (const Abort&) {
        // The dialog already said what is wrong; the list keeps its statement.
    }
}

void TF_EntryGrid2::B_PrintClick() {
    if (!Grid)
        return;
    TF_Listagem listagem;
    listagem.CriaRelatorio(*Grid);
    listagem.QRLabel1 = QStringLiteral("Listagem ") + windowTitle();
    listagem.Preview(this);
}

void TF_EntryGrid2::OnCliqueTitulo(const QString& fieldName) {
    if (fieldName.isEmpty())
        return;
    WaitCursor wait;
    Query& query = *MainTable;
    query.SQL = CliqueTituloSql(query.SQL, fieldName);
    query.Open();
    if (&query == MainTableFiltro)
        ULTIMO_ORDER_BY_Filtro = ColumnName(fieldName);
}

void OrdenaColunaGrid(Query& query, const QString& fieldName) {
    WaitCursor wait;
    query.SQL = OrdenaColunaSql(query.SQL, fieldName);
    query.Open();
}

void TF_EntryGrid2::AtualizaValueFields(const QString& pChaveUnica) {
    Query fresh(MainTable->DataSession(), QStringLiteral("Q_Atualiza"));
    fresh.SQL = QStringLiteral("SELECT * FROM (") + SQL_INICIAL_Filtro + QStringLiteral(") X WHERE ") +
                ColumnName(pChaveUnica) + QStringLiteral(" = :pChaveUnica");
    for (const auto& [name, value] : MainTable->Parameters().Items())
        fresh.ParamByName(name, value);
    fresh.ParamByName(QStringLiteral("pChaveUnica"), MainTable->FieldByName(pChaveUnica).Value());
    fresh.Open();
    if (fresh.IsEmpty())
        return;
    // The cache takes the stored values; nothing is written back.
    MainTable->Edit();
    for (int i = 0; i < MainTable->FieldCount() && i < fresh.FieldCount(); ++i)
        MainTable->Fields(i).SetValue(fresh.Fields(i).Value());
    MainTable->Post();
    MainTable->CommitUpdates();
}

} // namespace praxo
