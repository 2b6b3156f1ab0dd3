// The collection-instruction screen in return mode: the order's titles, the instruction a
// collection kind calls for, and the check on closing that the integral instructions add
// up to the return's total.
#include "TF_Instrucao_Titulo.h"

#include "InstrucaoDevolucao.h"
#include "InstrucaoTituloSql.h"

#include "database/ClausulaIn.h"
#include "database/LookupRoutines.h"
#include "database/Session.h"
#include "database/Transaction.h"
#include "forms/base/FormErrors.h"
#include "platform/Dialogs.h"
#include "platform/Field.h"
#include "platform/NumberFormat.h"

#include <QLabel>
#include <QSet>
#include <QLineEdit>
#include <QToolButton>

namespace praxo {

// The SQL is also kept in sqlDevolucao_. The query is closed before its text and order key are
// replaced, and adding is allowed only when the order has titles.
void TF_Instrucao_Titulo::AbreTitulosDevolucao(const QString& sql, const QVariant& sequencialPedido) {
    Q_Titulo.Close();
    sqlDevolucao_ = instrucao_sql::TitulosDaDevolucao(sql);
    Q_Titulo.SQL = sqlDevolucao_;
    Q_Titulo.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"), sequencialPedido);
    Q_Titulo.Open();
    B_Adiciona->setEnabled(!Q_Titulo.IsEmpty());
}

// Presets the instruction that the chosen collection species calls for in this return. A blank or
// non-numeric species reads as 0 and is looked up like any other key.
void TF_Instrucao_Titulo::presetDevolucao() {
    const QVariant eletronica =
        session_.SelectValue(QStringLiteral("SELECT coalesce(cobranca_eletronica, 0) FROM praxo_fin.especie_cobranca "
                                            "WHERE id_especie_cobranca = CAST(:id AS bigint)"),
                             {{QStringLiteral("id"), Edit_Especie->text().trimmed().toLongLong()}});
    // The coalesce turns a null flag into 0, so a null here means the species was not found; the
    // instruction already on the screen is then left alone.
    if (eletronica.isNull())
        return;
    const QString coluna = ColunaInstrucaoDevolucao(contexto, eletronica.toInt() == 1);
    // This kind of return has no instruction column of its own, so the preset stays.
    if (coluna.isEmpty())
        return;
    const QVariant codigo = instrucoesDevolucao_.value(coluna);
    // A column without a code empties the edit, and the description is then looked up with -1 in
    // place of a null code.
    Edit_Instrucao->setText(codigo.isNull() ? QString() : QString::number(codigo.toLongLong()));
    Lb_Instrucao->setText(BuscaValor(session_, QStringLiteral("praxo_fin.instrucao_cobranca"), QStringLiteral("descricao"),
                                     QStringLiteral("codigo_instrucao_cobranca"), {}, codigo.isNull() ? QVariant(-1) : codigo)
                              .toString());
}

bool TF_Instrucao_Titulo::FormCloseQuery() {
    // Closing runs outside any button's guard: an error is shown and the screen closes, so
    // a failing check never keeps the user in.
    bool fecha = true;
    // `fecha` starts as true and is assigned only if the check returns, so an exception stopped by
    // the guard leaves it true.
    RunGuarded([this, &fecha] { fecha = verificaFechamento(); });
    return fecha;
}

// Returns whether the screen may close. Answering anything but Yes to the question about differing
// totals also deletes the instructions of this return, so the method is more than a test.
bool TF_Instrucao_Titulo::verificaFechamento() {
    if (!devolucao)
        return true;
    const ContextoDevolucao& c = contexto;
    // Only an integral "Devolução" or "Refaturamento" of an ungrouped order, without over-price
    // composition, is checked; in the other cases the complement is not expected to add up to the
    // return's total discount.
    if (c.pedidoAgrupado != 0 || (c.tipo != 0 && c.tipo != 1) || !c.Integral() || c.composicao == QLatin1String("O"))
        return true;
    // The return's own integral instruction takes precedence over the company's; if both are null
    // the query below runs with -1.
    const QVariant integral = c.codigoInstrucaoIntegral.isNull() ? instrucoesDevolucao_.value(QStringLiteral("codigo_instrucao_integral"))
                                                                 : c.codigoInstrucaoIntegral;
    Dataset linhas;
    // Adds up every instruction with this code on titles related to the order, not just those this
    // return wrote. Order and instruction are cast because they arrive as general values; the
    // order key is a double and is made an integer first.
    session_.Select(linhas,
                    QStringLiteral("SELECT it.sequencial_instrucao_receber, it.complemento FROM praxo_fin.instrucao_titulo it\n"
                                   " WHERE it.codigo_instrucao_cobranca = CAST(:instrucao AS integer)\n"
                                   "   AND it.sequencial_titulo_receber IN (SELECT r.sequencial_titulo_receber\n"
                                   "         FROM praxo_fin.relacionamento_titulo_receber r WHERE r.sequencial_pedido = CAST(:pedido AS bigint))\n"
                                   " ORDER BY it.sequencial_instrucao_receber"),
                    {{QStringLiteral("instrucao"), integral.isNull() ? QVariant(-1) : QVariant(integral.toLongLong())},
                     {QStringLiteral("pedido"), qint64(c.sequencialPedido)}});
    // Complements are Brazilian amounts ("1.234,56"); one that is not counts as nothing
    // and is named, so the totals differ and the user decides.
    double soma = 0;
    for (linhas.First(); !linhas.Eof(); linhas.Next()) {
        const QString texto = linhas.FieldByName(QStringLiteral("COMPLEMENTO")).AsString();
        if (const std::optional<double> valor = ValorBrasileiro(texto))
            soma += *valor;
        else
            ShowError(QStringLiteral("O complemento \"%1\" da instrução %2 não é um valor e não foi somado.")
                          .arg(texto.trimmed(), linhas.FieldByName(QStringLiteral("SEQUENCIAL_INSTRUCAO_RECEBER")).AsString()));
    }
    const QString somaTexto = FormatFloat(u"###,###,##0.00", soma);
    const QString totalTexto = FormatFloat(u"###,###,##0.00", c.totalDesconto);
    // The formatted texts are compared, not the doubles, so differences beyond the second decimal
    // do not count: 0.1 + 0.2 and 0.3 both give "0.30" or its local form.
    if (somaTexto == totalTexto)
        return true;
    const QString pergunta = QStringLiteral("Valor da Instrução (R$ ") + somaTexto +
                             QStringLiteral(") não confere com o Valor Total da Devolução (R$ ") + totalTexto +
                             QStringLiteral("). Deseja Continuar!");
    // Yes is the preselected answer and closes despite the difference.
    if (Dialogs().Message(MessageKind::Information, CaptionFor(MessageKind::Information), pergunta, mbYes | mbNo, mbYes) == mbYes)
        return true;
    // The user returns to an open screen without this return's unsent instructions and can add
    // them again.
    excluiInstrucoesDaDevolucao();
    return false;
}

void TF_Instrucao_Titulo::excluiInstrucoesDaDevolucao() {
    // Only what this return wrote and the bank has not been sent: other instructions of the
    // order's titles stay.
    Dataset removidos;
    {
        Transaction transacao(session_);
        // One statement removes the link rows and the instructions, both chosen by `alvo`.
        // PostgreSQL runs a deleting WITH part even when nothing reads it, and all parts see the
        // same snapshot, so removing the links does not empty `alvo`. The titles of the deleted
        // instructions come back as the rows of `removidos`.
        session_.Select(removidos,
                        QStringLiteral(
                            "WITH alvo AS (\n"
                            "  SELECT it.sequencial_instrucao_receber FROM praxo_fin.instrucao_titulo it\n"
                            "    JOIN praxo_ven.devolucao_pedido_instrucao d ON d.sequencial_instrucao = it.sequencial_instrucao_receber\n"
                            "   WHERE d.id_devolucao_pedido = CAST(:devolucao AS bigint) AND it.sequencial_remessa IS NULL),\n"
                            "ligacoes AS (\n"
                            "  DELETE FROM praxo_ven.devolucao_pedido_instrucao d USING alvo\n"
                            "   WHERE d.id_devolucao_pedido = CAST(:devolucao AS bigint)\n"
                            "     AND d.sequencial_instrucao = alvo.sequencial_instrucao_receber)\n"
                            "DELETE FROM praxo_fin.instrucao_titulo it USING alvo\n"
                            " WHERE it.sequencial_instrucao_receber = alvo.sequencial_instrucao_receber\n"
                            "RETURNING it.sequencial_titulo_receber"),
                        {{QStringLiteral("devolucao"), qint64(contexto.idDevolucaoPedido)}});
        transacao.Commit();
    }
    // Their titles may be instructed again: they leave key list 5, the others stay.
    QSet<qint64> liberados;
    // A set, because a title may have lost several instructions and come back more than once. Keys
    // are compared as integers rather than as doubles.
    for (removidos.First(); !removidos.Eof(); removidos.Next())
        liberados.insert(qint64(removidos.Fields(0).AsFloat()));
    Dataset lista;
    // The list has to be read before it is cleared, as it is rebuilt from this copy. With 101, 102
    // and 103 in it and 102 released, 101 and 103 are written back.
    session_.Select(lista, QStringLiteral("SELECT numero FROM praxo.clausula_in WHERE chave = 5"));
    LimpaClausulaIn(session_, 5);
    for (lista.First(); !lista.Eof(); lista.Next())
        if (!liberados.contains(qint64(lista.Fields(0).AsFloat())))
            InsereClausulaIn(session_, 5, lista.Fields(0).AsFloat());
    // Reopening uses the SQL and order key set by AbreTitulosDevolucao. A query that was not open
    // stays closed, and the button then keeps its state.
    if (Q_Titulo.Active()) {
        Q_Titulo.Close();
        Q_Titulo.Open();
        B_Adiciona->setEnabled(!Q_Titulo.IsEmpty());
    }
}

} // namespace praxo
