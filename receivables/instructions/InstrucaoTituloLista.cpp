// The collection-instruction screen's title search, its pending list and the confirmation
// that writes the pending rows.
#include "TF_Instrucao_Titulo.h"

#include "platform/DisplayFormat.h"

#include "InstrucaoDevolucao.h"
#include "InstrucaoTituloSql.h"
#include "TF_Instrucao_Titulo_Detalhe.h"

#include "receivables/InterestAndFine.h"

#include "database/ClausulaIn.h"
#include "database/CompanyRoutines.h"
#include "database/LookupRoutines.h"
#include "database/Session.h"
#include "database/SessionRoutines.h"
#include "database/Transaction.h"
#include "forms/base/DataControls.h"
#include "forms/base/ListSearchPanel.h"
#include "forms/base/ModalPresenter.h"
#include "forms/base/SqlMarkers.h"
#include "forms/base/WaitCursor.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/Field.h"
#include "platform/NumberFormat.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>

#include <algorithm>

namespace praxo {
namespace {

// These markers are SQL comments, so the server ignores them and they only mark places in the
// text. The first two enclose the search condition in the statements built by the two search
// buttons.
const QString kMarcadorWhere = QStringLiteral("/* Clausula WHERE */");
const QString kMarcadorOrderBy = QStringLiteral("/* Clausula ORDER BY */");
// DBGrid1TitleClick looks for this marker to find where an earlier column ordering starts, so it
// must stay directly before that ORDER BY.
const QString kMarcadorOrdem = QStringLiteral("/* Clausula ORDER BY T */");

// Quotes a column name as an SQL identifier, doubling inner quotes, because names cannot be bound
// as parameters. Spaces and case survive: CODIGO EMPRESA becomes "CODIGO EMPRESA", matching the
// quoted aliases of the title lists.
QString colunaSql(const QString& nome) {
    QString n = nome;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

// A configuration value read before anything is written; a failure counts as empty.
QString configuracao(Session& session, const QString& coluna) {
    try {
        return BuscaConfig(session, coluna).toString().toUpper();
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace

// Turns the chosen operator into the right-hand side of the condition. The operator ends up in the
// SQL text itself, so anything that is neither a LIKE kind nor in the fixed list of comparisons
// throws; the value stays a parameter.
QString TF_Instrucao_Titulo::Predicado(const QString& operador) {
    if (OperadorLike(operador))
        return QStringLiteral("LIKE :pesquisa");
    static const QStringList comparacoes{QStringLiteral("="),  QStringLiteral("<"),  QStringLiteral("<="),
                                         QStringLiteral(">"),  QStringLiteral(">="), QStringLiteral("<>")};
    if (!comparacoes.contains(operador))
        throw Error(QStringLiteral("Operador de pesquisa inválido: %1").arg(operador));
    return operador + QStringLiteral(" :pesquisa");
}

// Picks the list to search in, the period box first, then the closed lists, then
// sql_anterior_titulo. The choice has to agree with aplicaParametros, which binds the dates and
// the species from the same check boxes.
QString TF_Instrucao_Titulo::textoBase() const {
    if (CheckBox1->isChecked())
        return instrucao_sql::TitulosPorPeriodo(RadioVencimento->isChecked());
    if (CheckBox_PastaFechada->isChecked()) {
        QString base = instrucao_sql::TitulosPastasFechadas();
        // The closed-lists statement ends inside its WHERE clause, so a further AND can simply be
        // appended.
        if (CheckBox_Especie->isChecked())
            base += QStringLiteral(" AND E.CODIGO_ESPECIE = :CODIGO_ESPECIE");
        return base;
    }
    return sql_anterior_titulo;
}

// Builds the WHERE text and, as a side effect, stores the value in valorPesquisa_.
// aplicaParametros binds that member later as :pesquisa, so this must run before the list is
// opened.
QString TF_Instrucao_Titulo::condicaoPesquisa() {
    const QString operador = ComboBox2->currentText();
    // An item's data, when it has any, is the column name; otherwise the visible text serves as
    // the name.
    const QString coluna = ComboBox1->currentData().isValid() ? ComboBox1->currentData().toString() : ComboBox1->currentText();
    // The fields of the open list decide which columns are valid. With no list open there is
    // nothing to compare against, and the name goes on with quoting alone.
    if (Q_Titulo.Active() && Q_Titulo.FieldIndex(coluna) < 0 && !coluna.isEmpty())
        throw Error(QStringLiteral("Coluna de pesquisa inválida: %1").arg(coluna));
    valorPesquisa_ = ValorPesquisa(Edit_Pesquisa->text(), CaixaEscolhida(*RadioMaiuscula, *RadioMinuscula), operador);
    // The value is bound; a LIKE compares the column's text whatever its type.
    const QString expressao = OperadorLike(operador) ? QStringLiteral("CAST(%1 AS text)").arg(colunaSql(coluna)) : colunaSql(coluna);
    // For the column NUMERO, "=" gives WHERE "NUMERO" = :pesquisa, while a LIKE operator gives
    // WHERE CAST("NUMERO" AS text) LIKE :pesquisa.
    return QStringLiteral("WHERE ") + expressao + QLatin1Char(' ') + Predicado(operador);
}

// Binds from the controls as they stand at each opening, not as they were when the statement was
// built. A list reopened after a row is added or removed therefore uses the company and dates
// shown at that moment.
void TF_Instrucao_Titulo::aplicaParametros(Query& q) const {
    q.ParamByName(QStringLiteral("empresa"), DBLookupComboBox1->currentData().toInt());
    if (CheckBox1->isChecked()) {
        q.ParamByName(QStringLiteral("data_inicial"), DateEdit1->date());
        q.ParamByName(QStringLiteral("data_final"), DateEdit2->date());
    }
    if (CheckBox_Especie->isChecked())
        q.ParamByName(QStringLiteral("CODIGO_ESPECIE"), Edit_EspecieTitulo->text().trimmed());
    bool ok = false;
    const qint64 local = EdtEmpresaLocal->text().trimmed().toLongLong(&ok);
    // Zero switches the local-company condition off in the SQL. It is sent when the account panel
    // is hidden and also when the text is empty or not a number, since toLongLong then leaves ok
    // false.
    q.ParamByName(QStringLiteral("codigo_empresa_local"), Panel_Conta->isVisible() && ok ? local : 0);
    q.ParamByName(QStringLiteral("pesquisa"), valorPesquisa_);
}

// Reopens the grid's query with a new statement. The parameters are set after the text and before
// Open, and the add button then follows whether the list has rows.
void TF_Instrucao_Titulo::abreTitulos(const QString& sql) {
    Q_Titulo.Close();
    Q_Titulo.SQL = sql;
    aplicaParametros(Q_Titulo);
    Q_Titulo.Open();
    B_Adiciona->setEnabled(!Q_Titulo.IsEmpty());
}

// Return mode keeps its own fixed list, so searching does nothing there. Otherwise the statement
// is kept in sql_apos_pesquisa without the pending-row exclusion, which Montar_SQL_Titulo adds
// afresh at each opening.
void TF_Instrucao_Titulo::B_PesquisaClick() {
    if (devolucao)
        return;
    WaitCursor espera;
    const QString condicao = condicaoPesquisa();
    sql_apos_pesquisa = QStringLiteral("SELECT * FROM (") + textoBase() + QStringLiteral(") X\n") + kMarcadorWhere +
                        QLatin1Char('\n') + condicao + QLatin1Char('\n') + kMarcadorOrderBy + QLatin1Char('\n');
    Montar_SQL_Titulo();
}

// Builds the filter that hides titles already in the pending list: pending keys 15 and 22 give
// WHERE "CHAVE" NOT IN (15,22). With nothing pending it returns no text, because an empty IN list
// is not valid SQL. The keys pass through qint64 so that they are written as plain integers,
// without a decimal point or exponent.
QString TF_Instrucao_Titulo::foraDosPendentes() const {
    if (Q_Instrucao.IsEmpty())
        return {};
    QStringList chaves;
    for (int linha = 0; linha < Q_Instrucao.RecordCount(); ++linha)
        chaves << QString::number(qint64(Q_Instrucao.ValueAt(linha, Q_Instrucao.FieldIndex(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")))
                                             .toDouble()));
    return QStringLiteral(" WHERE \"CHAVE\" NOT IN (") + chaves.join(QLatin1Char(',')) + QLatin1Char(')');
}

// Reruns the last search with the current pending list left out, which is why adding and removing
// rows both end here: an added title leaves the grid and a removed one can come back. In return
// mode it does nothing, and the grid keeps its rows until confirmation.
void TF_Instrucao_Titulo::Montar_SQL_Titulo() {
    if (devolucao)
        return;
    abreTitulos(QStringLiteral("SELECT * FROM ( ") + sql_apos_pesquisa + QStringLiteral(" ) Y") + foraDosPendentes());
}

// Searches and adds in one step, gathering results across searches. The keys found go to
// CLAUSULA_IN under key 0, and the grid then shows the base list restricted to the keys stored
// there instead of the latest condition, so earlier keys still stored under 0 are shown too.
void TF_Instrucao_Titulo::B_PesquisaIncluirClick() {
    if (devolucao)
        return;
    WaitCursor espera;
    const QString base = textoBase();
    const QString condicao = condicaoPesquisa();
    sql_apos_pesquisa2 = QStringLiteral("SELECT * FROM (") + base + QStringLiteral(") X\n") + kMarcadorWhere + QLatin1Char('\n') +
                         condicao + QLatin1Char('\n') + kMarcadorOrderBy + QLatin1Char('\n');
    sql_apos_pesquisa = QStringLiteral("SELECT * FROM (") + base +
                        QStringLiteral(") X WHERE \"CHAVE\" IN (SELECT NUMERO FROM PRAXO.CLAUSULA_IN WHERE CHAVE = 0)");
    Query auxiliar(session_, QStringLiteral("Q_Auxiliar"));
    // The condition runs in a separate query that also leaves out pending titles, so their keys
    // are not stored again.
    auxiliar.SQL = QStringLiteral("SELECT * FROM ( ") + sql_apos_pesquisa2 + QStringLiteral(" ) Y") + foraDosPendentes();
    aplicaParametros(auxiliar);
    auxiliar.Open();
    for (auxiliar.First(); !auxiliar.Eof(); auxiliar.Next())
        InsereClausulaIn(session_, 0, auxiliar.FieldByName(QStringLiteral("Chave")).AsFloat());
    // Must follow the inserts, because the grid's statement reads the keys from CLAUSULA_IN.
    Montar_SQL_Titulo();
    // Looks at the new search, not the grid: if it found nothing, the grid may still show keys
    // gathered before, but nothing is added.
    if (!auxiliar.IsEmpty())
        B_AdicionaClick();
}

// Selects every grid row so that B_AdicionaClick receives them all through LinhasSelecionadas.
void TF_Instrucao_Titulo::b_selecionaClick() {
    DBGrid1->selectAll();
    if (Q_Titulo.Active() && !Q_Titulo.IsEmpty())
        Q_Titulo.First();
}

// Shows or hides the period controls and keeps this box and the closed-lists box from being
// checked together. The handlers call each other, but the second call finds its box unchecked and
// only hides its controls, so the recursion stops there. Checking the box resets the period to
// today on both ends.
void TF_Instrucao_Titulo::CheckBox1Click() {
    const bool marcado = CheckBox1->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{DateEdit1, DateEdit2, RadioVencimento, RadioEmissao})
        w->setVisible(marcado);
    if (marcado) {
        DateEdit1->setDate(LocalNow().date());
        DateEdit2->setDate(LocalNow().date());
        CheckBox_PastaFechada->setChecked(false);
        CheckBox_PastaFechadaClick();
    }
}

// Counterpart of CheckBox1Click: checking this box unchecks the period box and hides its controls.
void TF_Instrucao_Titulo::CheckBox_PastaFechadaClick() {
    const bool marcado = CheckBox_PastaFechada->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{CheckBox_Especie, Edit_EspecieTitulo, b_especie_titulo, Lb_EspecieTitulo})
        w->setVisible(marcado);
    if (marcado) {
        CheckBox_Especie->setChecked(false);
        // setChecked emits toggled only when the state changes. Emitting it here makes the
        // connected slots run even if the box was already unchecked.
        emit CheckBox_Especie->toggled(false);
        CheckBox1->setChecked(false);
        CheckBox1Click();
    }
}

// Orders the grid by the clicked column, ignoring names the list does not have. The query is
// reopened without aplicaParametros and so relies on the values bound before. The ordering lasts
// until abreTitulos replaces the statement.
void TF_Instrucao_Titulo::DBGrid1TitleClick(const QString& coluna) {
    if (!Q_Titulo.Active() || Q_Titulo.FieldIndex(coluna) < 0)
        return;
    WaitCursor espera;
    QString texto = Q_Titulo.SQL;
    // A first click wraps statement S as SELECT * FROM (S) X and appends the marker with its ORDER
    // BY. A second click cuts at the marker, keeping the wrapper and dropping the old ordering, so
    // repeated clicks neither nest further nor pile up ORDER BY clauses.
    const int corte = texto.indexOf(kMarcadorOrdem);
    if (corte >= 0)
        texto.truncate(corte);
    else
        texto = QStringLiteral("SELECT * FROM (") + texto + QStringLiteral(") X");
    Q_Titulo.Close();
    Q_Titulo.SQL = texto + QLatin1Char('\n') + kMarcadorOrdem + QStringLiteral("\nORDER BY ") + colunaSql(coluna);
    Q_Titulo.Open();
}

// Returns the selected rows as record numbers, which count from 1 while grid rows count from 0.
// Sorting replaces the order of selection with grid order: selecting row 4 and then row 0 gives 1,
// 5.
std::vector<int> TF_Instrucao_Titulo::LinhasSelecionadas() const {
    std::vector<int> linhas;
    if (DBGrid1->selectionModel())
        for (const QModelIndex& i : DBGrid1->selectionModel()->selectedRows())
            linhas.push_back(i.row() + 1);
    std::sort(linhas.begin(), linhas.end());
    return linhas;
}

// Copies the current title and the screen's entries into the current pending row. The caller must
// have placed Q_Titulo on the title and called Append on Q_Instrucao, and must call Post
// afterwards.
void TF_Instrucao_Titulo::preencheLinha(const QVariant& data, const QString& complemento, const QString& observacao) {
    auto campo = [this](const char* nome) -> Field& { return Q_Instrucao.FieldByName(QLatin1String(nome)); };
    auto titulo = [this](const char* nome) -> const Field& { return Q_Titulo.FieldByName(QLatin1String(nome)); };
    campo("SEQUENCIAL_TITULO_RECEBER").SetValue(titulo("Chave").Value());
    campo("CODIGO_INSTRUCAO_COBRANCA").SetValue(Edit_Instrucao->text().trimmed().toDouble());
    campo("DATA").SetValue(data);
    campo("DESCRICAO_INSTRUCAO").SetAsString(Lb_Instrucao->text().left(40));
    // Filled only for an instruction that changes the collection species. B_ConfirmarClick tests
    // this field for null to decide whether interest and fine have to be worked out again.
    if (Edit_Especie->isEnabled())
        campo("ID_ESPECIE_COBRANCA").SetValue(Edit_Especie->text().trimmed().toDouble());
    campo("NUMERO_TITULO").SetValue(titulo("Numero").Value());
    campo("NUMERO_TITULO_BANCO").SetValue(titulo("NUMERO_TITULO_BANCO").Value());
    campo("DATA_VENCIMENTO").SetValue(titulo("Vencimento").Value());
    campo("VALOR").SetValue(titulo("Valor").AsFloat());
    campo("FAVORECIDO").SetValue(titulo("Favorecido").Value());
    // Without the account panel the field is left alone; on confirmation a missing or zero account
    // is written as NULL.
    if (Panel_Conta->isVisible())
        campo("SEQUENCIAL_CONTA_CORRENTE").SetValue(contaCorrenteSelecionada.getSequencialContaCorrente());
    campo("COMPLEMENTO").SetAsString(complemento);
    campo("OBSERVACAO").SetAsString(observacao);
}

// Checks the account and instruction, settles date, complement and note once, then adds a pending
// row with those same values for each chosen title. Nothing is appended until all input is
// complete.
void TF_Instrucao_Titulo::B_AdicionaClick() {
    if (Panel_Conta->isVisible() && !ValidaContaInstrucao(false))
        return;
    // Has to come before the next line, which dereferences leInstrucao's result without a test and
    // so counts on a valid code.
    instrucaoValida(true);
    const Instrucao instrucao = *leInstrucao(Edit_Instrucao->text().trimmed());
    if (!Q_Titulo.Active() || Q_Titulo.IsEmpty())
        return;
    const bool alteraEspecie = Edit_Especie->isEnabled();
    // The complement the dialog starts with; "." when the instruction carries none or a fixed one.
    QString complemento =
        instrucao.complemento && instrucao.tipoComplemento != QLatin1String("V") ? QString() : QStringLiteral(".");
    // In return mode the starting complement is computed from the open amount, abatement and value
    // of the current title.
    if (devolucao)
        complemento = ComplementoDevolucao(contexto, Q_Titulo.FieldByName(QStringLiteral("VALOR_ABERTO")).AsFloat(),
                                           Q_Titulo.FieldByName(QStringLiteral("ABATIMENTO")).AsFloat(),
                                           Q_Titulo.FieldByName(QStringLiteral("Valor")).AsFloat());
    QVariant data;
    QString observacao;
    // A species change needs no dialog: the date is today, the complement is the species code and
    // the note is a dot.
    if (alteraEspecie) {
        data = LocalNow().date();
        complemento = Edit_Especie->text().trimmed();
        observacao = QStringLiteral(".");
    } else {
        TF_Instrucao_Titulo_Detalhe& d = *F_Instrucao_Titulo_Detalhe;
        const bool livre = instrucao.complemento && instrucao.tipoComplemento != QLatin1String("V");
        // The mask goes in before the text, because QLineEdit filters text through it. With
        // "99/99/0000" the day and month digits are required and the year digits optional. An
        // empty mask removes one left from an earlier use of the same dialog.
        d.DBEdit1->setInputMask(livre && instrucao.tipoComplemento == QLatin1String("D") ? QStringLiteral("99/99/0000") : QString());
        d.DBEdit1->setText(complemento);
        d.DBEdit1->setEnabled(instrucao.complemento);
        d.DBEdit1->setReadOnly(!livre);
        d.DBEdit1->setStyleSheet(instrucao.complemento ? QStringLiteral("background-color: white;")
                                                       : QStringLiteral("background-color: #f0f0f0;"));
        d.DBMemo1->clear();
        // Cancelling leaves the pending list and the total as they were.
        if (RunModal(d) != QDialog::Accepted)
            return;
        data = d.DBDateEdit1->date();
        complemento = d.DBEdit1->text();
        observacao = d.DBMemo1->toPlainText();
    }
    std::vector<int> linhas = LinhasSelecionadas();
    // Fewer than two selected rows means the current record is used, even if nothing is selected.
    // With rows 2 and 5 selected, those two are taken and the current record does not matter.
    if (linhas.size() < 2)
        linhas = {Q_Titulo.RecNo()};
    const int atual = Q_Titulo.RecNo();
    for (int linha : linhas) {
        Q_Titulo.SetRecNo(linha);
        Q_Instrucao.Append();
        preencheLinha(data, complemento, observacao);
        Q_Instrucao.Post();
        // Running total of the pending rows; B_RemoveClick subtracts from it and Atualiza_Dados
        // resets it, so all three must stay in step.
        valor_total += Q_Instrucao.FieldByName(QStringLiteral("VALOR")).AsFloat();
    }
    // The loop moved the cursor. Putting it back matters above all in return mode, where the next
    // call does not reopen the list.
    if (atual > 0 && atual <= Q_Titulo.RecordCount())
        Q_Titulo.SetRecNo(atual);
    Montar_SQL_Titulo();
    atualizaTotais();
}

QString TF_Instrucao_Titulo::TextoTotal(double valor) {
    return FormatForDisplay(valor, FieldType::Float, QLatin1String(AmountMask));
}

// Removing and confirming are possible only while the pending list has rows, so this must run
// after each change to it.
void TF_Instrucao_Titulo::atualizaTotais() {
    Lb_Total->setText(TextoTotal(valor_total));
    B_Remove->setEnabled(!Q_Instrucao.IsEmpty());
    B_Confirmar->setEnabled(B_Remove->isEnabled());
}

void TF_Instrucao_Titulo::B_RemoveClick() {
    if (Q_Instrucao.IsEmpty())
        return;
    // The amount is read before Delete, since afterwards the row is no longer there to read.
    valor_total -= Q_Instrucao.FieldByName(QStringLiteral("VALOR")).AsFloat();
    Q_Instrucao.Delete();
    Montar_SQL_Titulo();
    atualizaTotais();
}

// Recalculates a title's daily interest and fine for its new collection species. An unknown
// species, or a title that is missing or already settled, ends the method without an update.
void TF_Instrucao_Titulo::atualizaMoraMulta(double titulo, double especie, const QString& calculoMora,
                                            const QString& calculoMulta) {
    Dataset k;
    session_.Select(k,
                    QStringLiteral("SELECT tipo, codigo_banco, percentual_mora_diaria, multa FROM praxo_fin.especie_cobranca "
                                   "WHERE id_especie_cobranca = CAST(:id AS bigint)"),
                    {{QStringLiteral("id"), qint64(especie)}});
    if (k.IsEmpty())
        return;
    Dataset t;
    session_.Select(t,
                    QStringLiteral("SELECT origem, codigo_banco, valor FROM praxo_fin.titulo_receber "
                                   "WHERE sequencial_titulo_receber = CAST(:titulo AS bigint) AND data_baixa IS NULL"),
                    {{QStringLiteral("titulo"), qint64(titulo)}});
    if (t.IsEmpty())
        return;
    // The update needs a title of origin D, a species of type CO and two different banks. Title
    // bank 10 with species bank 20 is recalculated; 10 with 10 keeps its present amounts.
    if (t.FieldByName(QStringLiteral("ORIGEM")).AsString().trimmed() != QLatin1String("D") ||
        k.FieldByName(QStringLiteral("TIPO")).AsString().trimmed() != QLatin1String("CO") ||
        t.FieldByName(QStringLiteral("CODIGO_BANCO")).AsString() == k.FieldByName(QStringLiteral("CODIGO_BANCO")).AsString())
        return;
    const double valor = t.FieldByName(QStringLiteral("VALOR")).AsFloat();
    const InterestAndFine calculo =
        CalculaMoraMulta(valor, k.FieldByName(QStringLiteral("PERCENTUAL_MORA_DIARIA")).AsFloat(),
                         k.FieldByName(QStringLiteral("MULTA")).AsFloat(), calculoMora, calculoMulta);
    // A fine or interest that the calculation leaves without a value is stored as 0, replacing
    // whatever the title had.
    session_.Execute(QStringLiteral("UPDATE praxo_fin.titulo_receber SET multa = :multa, mora_diaria = :mora "
                                    "WHERE sequencial_titulo_receber = CAST(:titulo AS bigint)"),
                     {{QStringLiteral("multa"), calculo.multa.value_or(0)},
                      {QStringLiteral("mora"), calculo.moraDiaria.value_or(0)},
                      {QStringLiteral("titulo"), qint64(titulo)}});
}

// Writes all pending rows in one transaction, then clears the screen. An exception leaves before
// Atualiza_Dados, so the pending rows stay on screen and can be confirmed again.
void TF_Instrucao_Titulo::B_ConfirmarClick() {
    if (Q_Instrucao.IsEmpty())
        return;
    // Read before the transaction starts because configuracao swallows errors, and in PostgreSQL a
    // failed statement would make the rest of an open transaction fail. Return mode skips both
    // reads, as its branch below never calls atualizaMoraMulta.
    const QString calculoMora = devolucao ? QString() : configuracao(session_, QStringLiteral("calculo_mora"));
    const QString calculoMulta = devolucao ? QString() : configuracao(session_, QStringLiteral("calculo_multa"));
    const int usuario = CodigoUsuarioBanco(session_);
    {
        // Inside the return wizard's transaction this is a savepoint: a failing row leaves
        // none of this confirmation behind and the wizard's own work intact.
        Transaction transacao(session_);
        const int total = Q_Instrucao.RecordCount();
        auto valor = [this](int linha, const char* campo) {
            return Q_Instrucao.ValueAt(linha, Q_Instrucao.FieldIndex(QLatin1String(campo)));
        };
        // Every row's key from the sequence in one statement, the rows written a hundred at a
        // time: the same rows as one insert each, without a round trip per row.
        std::vector<qint64> chaves;
        chaves.reserve(std::size_t(total));
        {
            Dataset sequencia;
            session_.Select(sequencia,
                            QStringLiteral("SELECT nextval('praxo_fin.sq_instrucao_titulo') AS chave "
                                           "FROM generate_series(1, CAST(:quantidade AS integer))"),
                            {{QStringLiteral("quantidade"), total}});
            // chaves[i] belongs to pending row i; the insert and the return-mode link both depend
            // on that pairing.
            for (sequencia.First(); !sequencia.Eof(); sequencia.Next())
                chaves.push_back(qint64(sequencia.Fields(0).AsFloat()));
        }
        constexpr int kLote = 100;
        // With 250 rows the batches start at 0, 100 and 200 and hold 100, 100 and 50 rows. The
        // parameter suffix restarts at 0 in each batch, so each batch needs its own Params.
        for (int inicio = 0; inicio < total; inicio += kLote) {
            QStringList linhas;
            Params p{{QStringLiteral("usuario"), usuario}};
            for (int linha = inicio; linha < std::min(total, inicio + kLote); ++linha) {
                const QString n = QString::number(linha - inicio);
                // arg replaces every %1 with the same number, so n = 7 yields :chave7, :instrucao7
                // and so on. :usuario has no suffix and is bound once for the whole batch.
                linhas << QStringLiteral("(:chave%1, CAST(:instrucao%1 AS integer), CAST(:titulo%1 AS bigint), CAST(:data%1 AS date), "
                                         ":usuario, :complemento%1, :observacao%1, CAST(:conta%1 AS bigint))")
                              .arg(n);
                const double conta = valor(linha, "SEQUENCIAL_CONTA_CORRENTE").toDouble();
                p.Set(QStringLiteral("chave") + n, chaves[std::size_t(linha)]);
                p.Set(QStringLiteral("instrucao") + n, qint64(valor(linha, "CODIGO_INSTRUCAO_COBRANCA").toDouble()));
                p.Set(QStringLiteral("titulo") + n, qint64(valor(linha, "SEQUENCIAL_TITULO_RECEBER").toDouble()));
                p.Set(QStringLiteral("data") + n, valor(linha, "DATA").toDate());
                p.Set(QStringLiteral("complemento") + n, valor(linha, "COMPLEMENTO"));
                p.Set(QStringLiteral("observacao") + n, valor(linha, "OBSERVACAO"));
                p.Set(QStringLiteral("conta") + n, conta != 0 ? QVariant(qint64(conta)) : QVariant());
            }
            session_.Execute(QStringLiteral("INSERT INTO praxo_fin.instrucao_titulo (sequencial_instrucao_receber, "
                                            "codigo_instrucao_cobranca,\n    sequencial_titulo_receber, data, usuario, complemento, "
                                            "observacao, seq_conta_corrente)\nVALUES ") +
                                 linhas.join(QStringLiteral(",\n       ")),
                             p);
        }
        // Runs after all inserts, so the procedure called in return mode gets keys of instruction
        // rows that already exist in the table.
        for (int linha = 0; linha < total; ++linha) {
            const double titulo = valor(linha, "SEQUENCIAL_TITULO_RECEBER").toDouble();
            if (devolucao) {
                session_.Execute(QStringLiteral("CALL pkg_devolucao_pedido.relaciona_instrucao(:id_devolucao_pedido, "
                                                ":sequencial_instrucao_receber)"),
                                 {{QStringLiteral("id_devolucao_pedido"), qint64(contexto.idDevolucaoPedido)},
                                  {QStringLiteral("sequencial_instrucao_receber"), chaves[std::size_t(linha)]}});
                // Records the title under key 5, the key that ExclusaoInstruidos reads to take
                // instructed titles off the return list.
                InsereClausulaIn(session_, 5, titulo);
            } else if (!valor(linha, "ID_ESPECIE_COBRANCA").isNull()) {
                atualizaMoraMulta(titulo, valor(linha, "ID_ESPECIE_COBRANCA").toDouble(), calculoMora, calculoMulta);
            }
        }
        transacao.Commit();
    }
    // Comes after the commit, since it empties the pending rows that were just written.
    Atualiza_Dados();
    B_Confirmar->setEnabled(false);
    B_Remove->setEnabled(false);
    // The exclusion starts with AND and refers to alias T, so sqlDevolucao_ must end in an open
    // WHERE over that alias. The contains test keeps it from being appended again at the next
    // confirmation.
    if (devolucao) {
        // The order's list without the titles instructed so far (a column ordering is let go).
        if (!sqlDevolucao_.contains(instrucao_sql::ExclusaoInstruidos()))
            sqlDevolucao_ += instrucao_sql::ExclusaoInstruidos();
        // Reopened directly because Montar_SQL_Titulo returns at once in return mode.
        Q_Titulo.Close();
        Q_Titulo.SQL = sqlDevolucao_;
        Q_Titulo.Open();
        B_Adiciona->setEnabled(!Q_Titulo.IsEmpty());
    } else if (isVisible()) {
        Edit_Instrucao->setFocus();
    }
    ShowInformation(QStringLiteral("Operação confirmada !"));
}

// Empties the pending list and the entry fields but leaves the title grid alone. Return mode keeps
// the instruction code for the next titles. Hiding the account panel also ends the account check
// in B_AdicionaClick and the local-company filter in aplicaParametros.
void TF_Instrucao_Titulo::Atualiza_Dados() {
    Q_Instrucao.EmptyDataSet();
    valor_total = 0;
    Lb_Total->setText(TextoTotal(0));
    if (!devolucao)
        Edit_Instrucao->clear();
    Edit_Especie->clear();
    Lb_Instrucao->clear();
    Lb_Especie->clear();
    limpaConta();
    Panel_Conta->setVisible(false);
}

} // namespace praxo
