/*
 * Lists the pending returns of the company chosen in the return list and sends a picked one back
 * to that list. The query takes its company from lista_ each time it opens, and FormShow reopens
 * it on each showing. A double click copies the row's bank and date into the list's filters, runs
 * the list's own search and closes the dialog as accepted. The form keeps a reference to the list,
 * so the list must outlive it.
 */
#include "TF_ArquivoRetornoAtencao.h"

#include "RetornoSql.h"
#include "TF_ArquivoRetorno.h"

#include "forms/base/CachedQuery.h"
#include "forms/base/DataControls.h"
#include "forms/base/FormErrors.h"
#include "forms/base/GridColumns.h"
#include "forms/base/ShownColumns.h"
#include "forms/base/TNumEdit.h"

#include <QDateEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace praxo {

namespace {
const std::vector<std::pair<QString, QString>> kColunas = {
    {QStringLiteral("CODIGO_BANCO"), QStringLiteral("Banco")},
    {QStringLiteral("DESCRICAO_BANCO"), QStringLiteral("Nome Banco")},
    {QStringLiteral("NUMERO_CONTA"), QStringLiteral("Número Conta")},
    {QStringLiteral("SEQUENCIAL_RETORNO"), QStringLiteral("Número Retorno")},
    {QStringLiteral("DATA_RETORNO"), QStringLiteral("Data")},
};
} // namespace

TF_ArquivoRetornoAtencao::TF_ArquivoRetornoAtencao(TF_ArquivoRetorno& lista, QWidget* parent)
    : TCF_EntryGrid7(lista.Main_CDS().DataSession(), parent), lista_(lista) {
    setObjectName(QStringLiteral("F_ArquivoRetornoAtencao"));
    setWindowTitle(QStringLiteral("Arquivo de Retorno Atenção"));
    for (QToolButton* b : {B_Novo, B_Altera, B_Exclui, B_Localiza, B_Print})
        SetToolButtonVisible(b, false);
    TCachedQuery& q = Main_CDS();
    q.SQL = retorno_sql::Pendentes;
    // Bound in BeforeOpen, not here, so that a change of company in the list counts at the next
    // opening.
    q.BeforeOpen = [this](Dataset&) { Main_CDS().ParamByName(QStringLiteral("EMPRESA"), lista_.EmpresaSelecionada()); };
    auto* layout = new QVBoxLayout(Body);
    grdAtencaoTV = new TDBGrid(q, Body);
    grdAtencaoTV->setObjectName(QStringLiteral("grdAtencaoTV"));
    layout->addWidget(grdAtencaoTV);
    colunas_ = q.AddListener([this](DatasetEvent event, int) {
        if (event == DatasetEvent::Reset)
            MostraColunas(*grdAtencaoTV, kColunas);
    });
    grdAtencaoTV->OnDblClick = [this] { RunGuarded([this] { grdAtencaoTVDblClick(); }); };
    resize(560, 360);
}

TF_ArquivoRetornoAtencao::~TF_ArquivoRetornoAtencao() {
    // The listener goes before the grid: a Reset arriving in between would otherwise call
    // MostraColunas on a deleted grid.
    Main_CDS().RemoveListener(colunas_);
    delete grdAtencaoTV;
}

void TF_ArquivoRetornoAtencao::FormShow() {
    TCF_EntryGrid7::FormShow();
    Main_CDS().Close();
    Main_CDS().Open();
}

void TF_ArquivoRetornoAtencao::grdAtencaoTVDblClick() {
    Dataset& d = Main_CDS();
    if (!d.Active() || d.IsEmpty())
        return;
    const QDate data = d.FieldByName(QStringLiteral("DATA_RETORNO")).AsDate();
    lista_.nedtCodBanco->setText(d.FieldByName(QStringLiteral("CODIGO_BANCO")).AsString());
    lista_.cxDataInicial->setDate(data);
    lista_.cxDataFinal->setDate(data);
    // Setting the text by code does not leave the edit, so the bank's name is looked up by an
    // explicit call before the search runs.
    lista_.nedtCodBancoExit();
    lista_.B_Localiza->click();
    done(Accepted);
}

} // namespace praxo
