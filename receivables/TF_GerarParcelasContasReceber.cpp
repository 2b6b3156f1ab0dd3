/*
 * Generates further instalments of a receivable title by copying its database row under new
 * numbers and due dates. The caller runs Prepara first, which sets the starting date and resets
 * the form; B_OKClick then confirms, saves pending edits, reads the source row and inserts the
 * copies in one transaction. ProximaParcela derives the number to continue from, and the chosen
 * rule decides whether due dates advance or stay fixed. After success v_new_sequencial holds the
 * key of the last copy; after a refusal or failure during generation it is 0.
 */
#include "TF_GerarParcelasContasReceber.h"

#include "forms/base/FormErrors.h"

#include "database/ClausulaIn.h"
#include "database/LookupRoutines.h"
#include "database/Session.h"
#include "database/Transaction.h"
#include "platform/Dataset.h"
#include "platform/DateFormat.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/NumberFormat.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

namespace praxo {
namespace {

// The columns an instalment takes over from its title. Settlement columns are left to
// their defaults, so every copy starts open.
const char* const kCopiadas[] = {
    "sequencial_cobranca", "sequencial_nota_saida", "sequencial_transportadora", "codigo_empenho", "codigo_cliente",
    "sequencial_especie_titulo", "codigo_representante", "codigo_empresa", "sequencial_titulo_anterior",
    "sequencial_bordero", "data_emissao", "valor", "multa", "mora_diaria", "desconto", "data_desconto", "origem",
    "justificativa", "comissao", "termo_responsabilidade", "data_comissao", "abatimento", "despesas", "numero_cobranca",
    "numero_recno_dataflex", "sequencial_ad", "codigo_indice", "codigo_banco", "sequencial_conta_corrente",
    "banco_correspondente", "observacao", "data_lucro_perda", "codigo_indice_lucro_perda", "valor_lucro_perda",
    "id_contrato", "id_especie_cobranca", "codigo_empresa_local", "codigo_cliente_emitente", "codigo_objeto_custo"};

} // namespace

// Splits a title number into the prefix before the first separator and the instalment to generate
// next. "1234/2" gives prefix "1234" and counter 3, and "1234-2-5" gives the same, as only the
// part between the first two separators counts. "1234-" is read as instalment 1 and gives 2, while
// "1234-A" is no integer and gives 1. A number without a separator has no prefix and is counted up
// whole.
InicioParcelas ProximaParcela(const QString& numero, const QString& separador) {
    const QString s = separador.isEmpty() ? QStringLiteral("-") : separador.left(1);
    QString f = numero;
    // Slash and hyphen both end up as the configured separator. Each replacement swaps one
    // character for one, so positions found in f also hold in numero.
    f.replace(QLatin1Char('/'), QLatin1Char('-'));
    f.replace(QLatin1Char('-'), s);
    const int primeiro = f.indexOf(s);                                     // from 0; -1 when none
    const int segundo = primeiro < 0 ? -1 : f.indexOf(s, primeiro + 1);
    // For "1234-2" the separator is at index 4, so inicio is 6, the position of the "2" counted
    // from 1. Without a separator it is 1, the start of the number.
    const int inicio = primeiro + 2;                                       // counted from 1
    const int fim = segundo < 0 ? -1 : segundo;                            // the character before it, from 1
    InicioParcelas r;
    // inicio - 2 is the separator's index again, so the prefix is cut from the original text with
    // its own characters.
    r.prefixo = inicio > 2 ? numero.left(inicio - 2) : QString();
    // fim lies before inicio when there is no second separator, and the instalment then runs to
    // the end of the text.
    QString parcela = (fim < inicio ? f.mid(inicio - 1) : f.mid(inicio - 1, fim - inicio + 1)).trimmed();
    if (parcela.isEmpty())
        parcela = QStringLiteral("1");
    bool inteiro = false;
    const int n = parcela.toInt(&inteiro);
    r.contador = inteiro ? n + 1 : 1;
    return r;
}

TF_GerarParcelasContasReceber::TF_GerarParcelasContasReceber(Session& session, Dataset& titulo, std::function<void()> grava,
                                                             QWidget* parent)
    : TF_Single_Form(parent), session_(session), titulo_(titulo), grava_(std::move(grava)) {
    setObjectName(QStringLiteral("F_GerarParcelasContasReceber"));
    setWindowTitle(QStringLiteral("Gerar Parcelas Contas Receber"));
    B_OK = AddToolButton(QStringLiteral("B_OK"), QStringLiteral("&OK"), QStringLiteral("Grava e fecha a tela"), B_Sair);
    auto* form = new QFormLayout(Body);
    Edit1 = new QLineEdit(QStringLiteral("1"), Body);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    form->addRow(QStringLiteral("Parcelas"), Edit1);
    Label_Valor = new QLabel(Body);
    Label_Valor->setObjectName(QStringLiteral("Label_Valor"));
    form->addRow(QStringLiteral("Valor Parcela"), Label_Valor);
    Fixo = new QRadioButton(QStringLiteral("Fixo"), Body);
    Fixo->setObjectName(QStringLiteral("VeveveRadioGroup1_0"));
    ProjecaoDias = new QRadioButton(QStringLiteral("Projeção Dias"), Body);
    ProjecaoDias->setObjectName(QStringLiteral("VeveveRadioGroup1_1"));
    auto* regras = new QHBoxLayout;
    regras->addWidget(Fixo);
    regras->addWidget(ProjecaoDias);
    form->addRow(QString(), regras);
    Label_Vencimento = new QLabel(Body);
    Label_Vencimento->setObjectName(QStringLiteral("Label_Vencimento"));
    Edit2 = new QLineEdit(QStringLiteral("30"), Body);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    auto* prazo = new QHBoxLayout;
    prazo->addWidget(Label_Vencimento);
    prazo->addWidget(Edit2);
    form->addRow(QStringLiteral("Prazo"), prazo);
    connect(Fixo, &QRadioButton::clicked, this, [this] { regra(); });
    connect(ProjecaoDias, &QRadioButton::clicked, this, [this] { regra(); });
    // B_OKClick reports bad input and missing rows by throwing, so the click runs inside
    // RunGuarded.
    connect(B_OK, &QToolButton::clicked, this, [this] { RunGuarded([this] { B_OKClick(); }); });
    resize(380, 200);
}

// Shows the fixed due date or the box for the days between instalments, whichever the selected
// rule uses.
void TF_GerarParcelasContasReceber::regra() {
    Label_Vencimento->setVisible(Fixo->isChecked());
    Edit2->setVisible(!Fixo->isChecked());
}

// Must run before B_OKClick, which counts the due dates from base_. The days in Edit2 are not
// reset and keep what was last typed.
void TF_GerarParcelasContasReceber::Prepara(double valor, const QDate& vencimentoOriginal) {
    base_ = vencimentoOriginal;
    Label_Valor->setText(FormatFloat(QStringLiteral("##,###,##0.00"), valor));
    Label_Vencimento->setText(FormatDate(vencimentoOriginal));
    Edit1->setText(QStringLiteral("1"));
    ProjecaoDias->setChecked(true);
    // setChecked does not emit clicked, so the fields have to be switched by hand.
    regra();
    v_new_sequencial = 0;
}

void TF_GerarParcelasContasReceber::B_OKClick() {
    if (Dialogs().Message(MessageKind::Information, CaptionFor(MessageKind::Information),
                          QStringLiteral("Confirma a criação das parcelas?"), mbYes | mbNo, mbNo) != mbYes)
        return;
    // The copies are made from the stored row, not from the dataset, so pending edits have to be
    // saved first or they would be missing. This save stands even if the quantity is refused
    // below.
    if (grava_ && (titulo_.State() == DatasetState::Edit || titulo_.State() == DatasetState::Insert))
        grava_();
    if (Edit1->text().trimmed().isEmpty()) {
        ShowError(QStringLiteral("Digite a quantidade de parcelas !"));
        if (isVisible())
            Edit1->setFocus();
        return;
    }
    bool ok = false;
    const int copias = Edit1->text().trimmed().toInt(&ok);
    if (!ok)
        throw Error(QStringLiteral("'%1' não é um número inteiro válido.").arg(Edit1->text()));
    // Under the fixed rule Edit2 is not read, and ok keeps the true value left by the quantity
    // check, so the next test passes.
    const int passo = Fixo->isChecked() ? 0 : Edit2->text().trimmed().toInt(&ok);
    if (!ok)
        throw Error(QStringLiteral("'%1' não é um número inteiro válido.").arg(Edit2->text()));

    // Read after the save, so the lookup uses the key the title has once stored.
    const QVariant chave = titulo_.FieldByName(QStringLiteral("CHAVE")).Value();
    const auto origem = BuscaRegistro(session_, QStringLiteral("praxo_fin.titulo_receber"),
                                      QStringLiteral("numero_titulo, codigo_empresa, sequencial_especie_titulo, data_emissao, codigo_cliente"),
                                      QStringLiteral("sequencial_titulo_receber"), {}, chave);
    if (!origem)
        throw Error(QStringLiteral("Título %1 não encontrado.").arg(chave.toString()));
    const QVariant empresa = origem->ParamByName(QStringLiteral("CODIGO_EMPRESA"));
    // The separator is a setting of the title's company; where it is empty, ProximaParcela falls
    // back to a hyphen.
    const QString separador = BuscaValor(session_, QStringLiteral("praxo_fin.parametros"), QStringLiteral("separador_sufixo_parcela"),
                                         QStringLiteral("codigo_empresa"), {}, empresa)
                                  .toString();
    const InicioParcelas inicio = ProximaParcela(origem->ParamByName(QStringLiteral("NUMERO_TITULO")), separador);
    // Only the columns this database has are copied (names from the fixed list above).
    QStringList colunas;
    // Gives the table's column names as one comma-separated text. A listed column this database
    // lacks is skipped below, where naming it would make the whole INSERT fail.
    const QVariant existentes = session_.SelectValue(
        QStringLiteral("SELECT string_agg(column_name, ',') FROM information_schema.columns"
                       " WHERE table_schema = 'praxo_fin' AND table_name = 'titulo_receber'"));
    const QStringList nomes = existentes.toString().split(QLatin1Char(','));
    for (const char* c : kCopiadas)
        if (nomes.contains(QLatin1String(c)))
            colunas << QLatin1String(c);
    const QString lista = colunas.join(QStringLiteral(", "));
    // arg() fills both %1 places with the same list, so target and source columns line up by
    // position. Both due dates take the instalment's date, and valor is among the copied columns,
    // so each instalment carries the title's full value rather than a share.
    const QString insert = QStringLiteral(
                               "INSERT INTO praxo_fin.titulo_receber (sequencial_titulo_receber, data_vencimento_original, "
                               "data_vencimento, numero_titulo, numero_titulo_banco, %1)\n"
                               "SELECT :novo, CAST(:vencimento AS date), CAST(:vencimento AS date), :numero, '.', %1\n"
                               "  FROM praxo_fin.titulo_receber WHERE sequencial_titulo_receber = :origem")
                               .arg(lista);

    // A column the source title leaves empty (no species, no customer) compares as null.
    auto valorOuNulo = [&origem](const QString& coluna) {
        const QString texto = origem->ParamByName(coluna);
        return texto.isEmpty() ? QVariant() : QVariant(texto);
    };
    // All the copies or none: a duplicate number or a failure leaves nothing behind.
    v_new_sequencial = 0;
    Transaction transacao(session_);
    QDate vencimento = base_;
    double ultima = 0;
    for (int k = 1; k <= copias; ++k) {
        // The step adds up over the loop: from 1 March with 10 days, three copies fall due on 11,
        // 21 and 31 March. With step 0 they all keep the base date.
        vencimento = vencimento.addDays(passo);
        // PostgreSQL does not give sequence values back on rollback, so an abandoned run leaves a
        // gap in the keys.
        const double novo = session_.SelectValue(QStringLiteral("SELECT nextval('praxo_fin.sq_titulo_receber')")).toDouble();
        // With a counter of 3, three copies are numbered from 3, 4 and 5.
        v_numero_titulo = FormataNumeroTituloReceber(session_, empresa.toDouble(), inicio.prefixo, inicio.contador + k - 1, {}, {});
        // A title is never stored without its number.
        if (v_numero_titulo.trimmed().isEmpty())
            throw Error(QStringLiteral("A parcela %1 do título %2 ficou sem número; nenhuma parcela foi gerada.")
                            .arg(k)
                            .arg(origem->ParamByName(QStringLiteral("NUMERO_TITULO"))));
        // IS NOT DISTINCT FROM lets an empty species, date or customer match another empty one,
        // which "=" would not do in SQL. The casts give a null parameter its type. Run inside the
        // transaction, the count also sees the copies inserted earlier in this loop.
        const int duplicados = session_.SelectValue(
            QStringLiteral("SELECT count(*) FROM praxo_fin.titulo_receber WHERE numero_titulo = :n AND codigo_empresa = :e"
                           "   AND sequencial_especie_titulo IS NOT DISTINCT FROM CAST(:s AS bigint)"
                           "   AND data_emissao IS NOT DISTINCT FROM CAST(:d AS date)"
                           "   AND codigo_cliente IS NOT DISTINCT FROM CAST(:c AS bigint)"),
            {{QStringLiteral("n"), v_numero_titulo}, {QStringLiteral("e"), empresa},
             {QStringLiteral("s"), valorOuNulo(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"))},
             {QStringLiteral("d"), valorOuNulo(QStringLiteral("DATA_EMISSAO"))},
             {QStringLiteral("c"), valorOuNulo(QStringLiteral("CODIGO_CLIENTE"))}}).toInt();
        // Rolls back before the warning opens, so the transaction is not held while the user reads
        // it. The copies already inserted in this run go with it.
        if (duplicados > 0) {
            transacao.Rollback();
            ShowWarning(QStringLiteral("Operação não permitida! Já existe um título a receber com este mesmo número, cliente, "
                                       "data emissão, espécie e empresa!"));
            return;
        }
        InsereClausulaIn(session_, 33, novo);
        session_.Execute(insert, {{QStringLiteral("novo"), novo}, {QStringLiteral("vencimento"), vencimento},
                                  {QStringLiteral("numero"), v_numero_titulo}, {QStringLiteral("origem"), chave}});
        ultima = novo;
    }
    transacao.Commit();
    // Set only after the commit, so a non-zero value stands for a row that is really stored.
    v_new_sequencial = ultima;
    ShowWarning(QStringLiteral("Parcelas geradas com sucesso !"));
    if (isVisible())
        Edit1->setFocus();
}

} // namespace praxo
