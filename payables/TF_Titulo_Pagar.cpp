#include "TF_Titulo_Pagar.h"

#include "PayableListSql.h"
#include "PayableQuery.h"
#include "TF_Titulo_Pagar_Detalhe.h"

#include "forms/base/DataControls.h"
#include "forms/base/FormErrors.h"
#include "forms/base/WaitCursor.h"

#include "database/KeyWindow.h"
#include "database/Query.h"
#include "database/Session.h"
#include "database/SessionRoutines.h"
#include "database/SqlText.h"
#include "platform/Clock.h"
#include "platform/DateFormat.h"
#include "platform/DecimalText.h"
#include "platform/Errors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace praxo {
namespace {

// Grid columns: caption and field, in display order.
const QList<QPair<const char*, const char*>> kGridColumns = {
    {"Empresa", "CODIGO_EMPRESA"},         {"Chave", "SEQUENCIAL_TITULO_PAGAR"}, {"Esp.", "CODIGO_ESPECIE"},
    {"Número", "NUMERO_TITULO"},           {"Fornecedor", "CODIGO_CLIENTE_FORNECEDOR"},
    {"Favorecido", "RAZAO_SOCIAL_FORNECEDOR"}, {"Origem", "ORIGEM"},          {"Emissão", "DATA_EMISSAO"},
    {"Vencimento", "DATA_VENCIMENTO"},     {"Moeda", "CIFRA"},                  {"Valor", "VALOR"},
    {"Valor Atualizado", "VALOR_ATUALIZADO"}, {"Valor Aberto", "VALOR_ABERTO"}, {"Liquidação", "DATA_BAIXA"},
    {"Situação", "SITUACAO"},              {"Modalidade", "DESCRICAO_MODALIDADE_PAGAMENTO"},
    {"Banco Pagamento", "CODIGO_BANCO_PAGAMENTO"}, {"Documento Pagamento", "DOCUMENTO_PAGAMENTO"},
};

} // namespace

TF_Titulo_Pagar*& F_Titulo_Pagar() {
    static TF_Titulo_Pagar* current = nullptr;
    return current;
}

QDate TF_Titulo_Pagar::Hoje() { return LocalNow().date(); }

TF_Titulo_Pagar::TF_Titulo_Pagar(Session& session, QWidget* parent)
    : TF_EntryGrid2(parent), session_(session), query_(std::make_unique<PayableQuery>(session)),
      empresas_(std::make_unique<Query>(session, QStringLiteral("Q_Empresa"))) {
    setObjectName(QStringLiteral("F_Titulo_Pagar"));
    setWindowTitle(QStringLiteral("Título a Pagar"));
    Q_TituloPagar = query_.get();
    Q_Empresa = empresas_.get();
    query_->SQL = PayableListSql();
    // The first rows show at once; the others are read, and worked out, as the grid scrolls.
    query_->FetchRows = KeyWindow::kDefaultChunkRows;
    query_->KeyColumn = QStringLiteral("SEQUENCIAL_TITULO_PAGAR");
    MainTable = query_.get();
    buildScreen();
    bindRules();
    F_Titulo_Pagar() = this;
    F_Titulo_Pagar_Detalhe = new TF_Titulo_Pagar_Detalhe(*this);
    vCapitalGiro = false;
    sql_titulo_pagar = query_->SQL;
    loadEmpresas();
    AbreBloqueiaAlteracaoTitulo(EmpresaAtual(session_));
}

TF_Titulo_Pagar::~TF_Titulo_Pagar() {
    delete DBGrid1;  // the grid and the editor read the dataset
    delete F_Titulo_Pagar_Detalhe;
    if (F_Titulo_Pagar() == this)
        F_Titulo_Pagar() = nullptr;
}

void TF_Titulo_Pagar::buildScreen() {
    SetToolButtonVisible(B_Filtro, false);
    B_Print->setEnabled(true);
    auto* layout = new QVBoxLayout(Body);
    auto* search = new QGroupBox(Body);
    search->setObjectName(QStringLiteral("GroupBox_Pesquisa"));
    auto* grid = new QGridLayout(search);
    Combo_Empresa = new QComboBox(search);
    Combo_Empresa->setObjectName(QStringLiteral("Combo_Empresa"));
    ComboBox1 = new QComboBox(search);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    for (const PayableSearchField& f : PayableSearchFields())
        ComboBox1->addItem(QString::fromUtf8(f.caption));
    ComboBox2 = new QComboBox(search);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->addItems(PayableSearchOperators());
    Word_Search = new QLineEdit(search);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    RadioMaiuscula = new QRadioButton(QStringLiteral("Maiúscula"), search);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    RadioMaiuscula->setChecked(true);
    RadioMinuscula = new QRadioButton(QStringLiteral("Minúscula"), search);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(QStringLiteral("Idêntico"), search);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    CheckBox1 = new QCheckBox(QStringLiteral("Abertos"), search);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    CheckBox2 = new QCheckBox(QStringLiteral("Liquidados"), search);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox3 = new QCheckBox(QStringLiteral("Vencidos"), search);
    CheckBox3->setObjectName(QStringLiteral("CheckBox3"));
    CheckBox4 = new QCheckBox(QStringLiteral("PagFor"), search);
    CheckBox4->setObjectName(QStringLiteral("CheckBox4"));
    B_Pesquisa = new QToolButton(search);
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    B_Pesquisa->setText(QStringLiteral("Pesquisa"));
    grid->addWidget(new QLabel(QStringLiteral("Empresa"), search), 0, 0);
    grid->addWidget(Combo_Empresa, 0, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Campo"), search), 1, 0);
    grid->addWidget(ComboBox1, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Operador"), search), 1, 2);
    grid->addWidget(ComboBox2, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Conteúdo"), search), 2, 0);
    grid->addWidget(Word_Search, 2, 1, 1, 3);
    grid->addWidget(RadioMaiuscula, 3, 0);
    grid->addWidget(RadioMinuscula, 3, 1);
    grid->addWidget(RadioIdentico, 3, 2);
    grid->addWidget(CheckBox1, 4, 0);
    grid->addWidget(CheckBox2, 4, 1);
    grid->addWidget(CheckBox3, 4, 2);
    grid->addWidget(CheckBox4, 4, 3);
    grid->addWidget(B_Pesquisa, 4, 4);
    layout->addWidget(search);

    DBGrid1 = new TDBGrid(*query_, Body);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setAlternatingRowColors(true);
    DBGrid1->SetReadOnly(true);
    Grid = DBGrid1;
    layout->addWidget(DBGrid1);
    DBGrid1->OnDblClick = [this] { B_Altera->click(); };
    connect(B_Pesquisa, &QToolButton::clicked, this, [this] { RunGuarded([this] { B_PesquisaClick(); }); });
    query_->AfterOpen = [this](Dataset&) {
        for (int c = 0; c < query_->FieldCount(); ++c)
            DBGrid1->setColumnHidden(c, true);
        QHeaderView* header = DBGrid1->horizontalHeader();
        int visual = 0;
        for (const auto& [caption, field] : kGridColumns) {
            const int index = query_->FieldIndex(QLatin1String(field));
            if (index < 0)
                continue;
            query_->Fields(index).DisplayLabel = QString::fromUtf8(caption);
            DBGrid1->setColumnHidden(index, false);
            header->moveSection(header->visualIndex(index), visual++);
        }
    };
    resize(1100, 640);
}

void TF_Titulo_Pagar::loadEmpresas() {
    empresas_->SQL = QStringLiteral(
        "/*PRG #4043*/ SELECT codigo_empresa, '(' || to_char(codigo_empresa, 'FM09') || ') ' || razao_social AS nome\n"
        "  FROM praxo_fis.empresa WHERE praxo.permissao_empresa(codigo_empresa) = 1\n"
        "UNION ALL SELECT 0, '<Todas>'\n"
        " ORDER BY 2");
    empresas_->Open();
    Combo_Empresa->clear();
    for (empresas_->First(); !empresas_->Eof(); empresas_->Next())
        Combo_Empresa->addItem(empresas_->FieldByName(QStringLiteral("nome")).AsString(),
                               empresas_->FieldByName(QStringLiteral("codigo_empresa")).AsInteger());
    Combo_Empresa->setCurrentIndex(0);
}

void TF_Titulo_Pagar::AbreBloqueiaAlteracaoTitulo(int empresa) {
    const QVariant v = session_.SelectValue(
        QStringLiteral("/*PRG #4043*/ SELECT altera_titulo_pagar FROM praxo_fin.parametros WHERE codigo_empresa = :empresa"),
        {{QStringLiteral("empresa"), empresa}});
    alteraTituloPagar_ = v.isNull() ? 0 : v.toInt();
}

void TF_Titulo_Pagar::SetEmpresa(int codigo) { Combo_Empresa->setCurrentIndex(Combo_Empresa->findData(codigo)); }

int TF_Titulo_Pagar::Empresa() const {
    return Combo_Empresa->currentIndex() < 0 ? 0 : Combo_Empresa->currentData().toInt();
}

bool TF_Titulo_Pagar::ListaVisivel() const { return isVisible(); }

void TF_Titulo_Pagar::FormShow() { B_PesquisaClick(); }

void TF_Titulo_Pagar::B_PesquisaClick() {
    WaitCursor wait;
    Abre(Empresa(), 0, CheckBox1->isChecked() ? QStringLiteral("S") : QStringLiteral("N"),
         CheckBox2->isChecked() ? QStringLiteral("S") : QStringLiteral("N"),
         CheckBox3->isChecked() ? QStringLiteral("S") : QStringLiteral("N"), CheckBox4->isChecked() ? 1 : 0);
}

void TF_Titulo_Pagar::Abre(int empresa, double chave, const QString& aberto, const QString& liquidado,
                           const QString& vencido, int retornoPagfor) {
    query_->Close();
    query_->SQL = sql_titulo_pagar;
    query_->Parameters() = Params();
    query_->ParamByName(QStringLiteral("EMPRESA"), empresa);
    query_->ParamByName(QStringLiteral("CHAVE"), chave);
    query_->ParamByName(QStringLiteral("ABERTO"), aberto.isEmpty() ? QVariant() : QVariant(aberto));
    query_->ParamByName(QStringLiteral("LIQUIDADO"), liquidado.isEmpty() ? QVariant() : QVariant(liquidado));
    query_->ParamByName(QStringLiteral("VENCIDO"), vencido.isEmpty() ? QVariant() : QVariant(vencido));
    query_->ParamByName(QStringLiteral("RETORNO_PAGFOR"), retornoPagfor);
    query_->Open();
}

bool TF_Titulo_Pagar::somenteTitulosDoUsuario() {
    const QVariant v = session_.SelectValue(
        QStringLiteral("SELECT visualizar_titulo_pagar FROM praxo_rh.funcionario WHERE username = :usuario LIMIT 1"),
        {{QStringLiteral("usuario"), UsuarioBanco(session_).trimmed()}});
    return v.isNull() || v.toInt() == 0;
}

void TF_Titulo_Pagar::trocaOperador(const QString& bloco, const QString& operador) {
    QString& sql = query_->SQL;
    const QString start = QStringLiteral("/*") + bloco + QStringLiteral("(I)*/");
    const QString end = QStringLiteral("/*") + bloco + QStringLiteral("(F)*/");
    const qsizetype from = sql.indexOf(start);
    const qsizetype to = from < 0 ? -1 : sql.indexOf(end, from);
    if (to < 0)
        return;
    const qsizetype op = sql.indexOf(QStringLiteral("=="), from);
    if (op >= 0 && op < to)
        sql.replace(op, 2, operador);
}

QVariant TF_Titulo_Pagar::searchValue(int item) const {
    const QString op = ComboBox2->currentText();
    QString value = Word_Search->text();
    if (RadioMaiuscula->isChecked())
        value = value.toUpper();
    else if (RadioMinuscula->isChecked())
        value = value.toLower();
    value = value.trimmed();
    if (op == QLatin1String("Contendo"))
        value = QLatin1Char('%') + value + QLatin1Char('%');
    else if (op == QLatin1String("Iniciado"))
        value += QLatin1Char('%');
    else if (op == QLatin1String("Finalizado"))
        value.prepend(QLatin1Char('%'));
    const PayableSearchField& field = PayableSearchFields().at(item);
    const QString caption = QString::fromUtf8(field.caption);
    switch (field.kind) {
    case PayableSearchKind::Text:
        return value;
    case PayableSearchKind::Date: {
        const QDate date = ParseDate(value);
        if (!date.isValid())
            throw Error(QStringLiteral("Pesquisa por %1: '%2' não é uma data válida (dd/mm/aaaa).").arg(caption, value));
        return date;
    }
    case PayableSearchKind::Number: {
        double number = 0;
        if (!DecimalToDouble(value, QLatin1Char(','), number) && !DecimalToDouble(value, QLatin1Char('.'), number))
            throw Error(QStringLiteral("Pesquisa por %1: '%2' não é um valor numérico válido.").arg(caption, value));
        return number;
    }
    }
    return value;
}

void TF_Titulo_Pagar::beforeOpen() {
    Query& q = *query_;
    q.SQL = AlternaBlocosSQL(q.SQL, PayableListBlocks(), false);
    q.ParamByName(QStringLiteral("HOJE"), DataHoraServidor(session_).date());
    q.ParamByName(QStringLiteral("USUARIO"), UsuarioBanco(session_).trimmed());
    if (somenteTitulosDoUsuario())
        q.SQL = AlternaBlocosSQL(q.SQL, {QStringLiteral("CRITERIO-U")}, true);
    q.SQL = AlternaBlocosSQL(q.SQL, {QStringLiteral("CRITERIO-U2")}, true);
    auto param = [&](const char* name) {
        const QVariant* v = q.Parameters().Find(QLatin1String(name));
        return v ? *v : QVariant();
    };
    if (param("EMPRESA").toInt() != 0)
        q.SQL = AlternaBlocosSQL(q.SQL, {QStringLiteral("CRITERIO-E")}, true);
    if (param("RETORNO_PAGFOR").toInt() == 1)
        q.SQL = AlternaBlocosSQL(q.SQL, {QStringLiteral("CRITERIO-R")}, true);
    if (param("CHAVE").toDouble() != 0) {
        q.SQL = AlternaBlocosSQL(q.SQL, {QStringLiteral("CRITERIO-01")}, true);
        trocaOperador(QStringLiteral("CRITERIO-01"), QStringLiteral("="));
    } else {
        auto flag = [&](const char* name) { return param(name).toString() == QLatin1String("S"); };
        auto set = [&](const char* name) { return !param(name).isNull(); };
        if (set("ABERTO") && set("LIQUIDADO") && set("VENCIDO"))
            q.SQL = AlternaBlocosSQL(q.SQL, PayableStatusBlocks(flag("ABERTO"), flag("LIQUIDADO"), flag("VENCIDO")), true);
    }
    if (!Word_Search->text().isEmpty() && ComboBox1->currentIndex() >= 0) {
        const int item = ComboBox1->currentIndex();
        const QString bloco = QStringLiteral("CRITERIO-%1").arg(item, 2, 10, QLatin1Char('0'));
        const QVariant value = searchValue(item);
        q.SQL = AlternaBlocosSQL(q.SQL, {bloco}, true);
        const QString op = ComboBox2->currentText();
        const bool like = op == QLatin1String("Contendo") || op == QLatin1String("Iniciado") || op == QLatin1String("Finalizado");
        trocaOperador(bloco, like ? QStringLiteral("LIKE") : op);
        q.ParamByName(QLatin1String(PayableSearchFields().at(item).parameter), value);
    }
}

void TF_Titulo_Pagar::B_NovoClick() {
    TF_Titulo_Pagar_Detalhe& editor = *F_Titulo_Pagar_Detalhe;
    editor.AtivaOuDesativa = true;
    editor.b_parcela->setEnabled(true);
    if (!query_->Active())
        B_PesquisaClick();
    editor.NovoRegistro(*query_);
}

void TF_Titulo_Pagar::B_AlteraClick() {
    if (!query_->Active() || query_->IsEmpty())
        return;
    TF_Titulo_Pagar_Detalhe& editor = *F_Titulo_Pagar_Detalhe;
    AbreBloqueiaAlteracaoTitulo(query_->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger());
    const bool semAprovacao = query_->FieldByName(QStringLiteral("EXISTE_APROVACAO")).AsInteger() <= 0 &&
                              query_->FieldByName(QStringLiteral("EXISTE_VISTO")).AsInteger() <= 0;
    if (semAprovacao || AlteraTituloPagar() != 0) {
        editor.AtivaOuDesativa = true;
        editor.b_parcela->setEnabled(false);
        editor.AlteraRegistro(*query_);
    } else {
        editor.AtivaOuDesativa = false;
        editor.MostraSomenteLeitura(*query_);
    }
}

void TF_Titulo_Pagar::B_ExcluiClick() {
    if (!query_->Active() || query_->IsEmpty())
        return;
    F_Titulo_Pagar_Detalhe->AtivaOuDesativa = true;
    F_Titulo_Pagar_Detalhe->ExcluiRegistro(*query_);
}

} // namespace praxo
