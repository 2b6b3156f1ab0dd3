/*
 * Builds one labelled edit of a screen from its description and wires its behaviour. A search puts
 * the chosen code in the edit, refreshes the description and runs the exit rule; typing a code and
 * leaving the edit takes the same last two steps. Amounts are put into their display format on the
 * way out.
 */
#include "CampoTela.h"

#include "ExitRule.h"
#include "FormErrors.h"

#include "database/Query.h"
#include "platform/DisplayFormat.h"
#include "platform/Errors.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace praxo {

namespace {

// An amount typed as 2500 or 2.500,5 reads back under the edit's format.
void reformat(QLineEdit& edit, const QString& formato) {
    if (formato.isEmpty() || edit.text().trimmed().isEmpty())
        return;
    bool ok = false;
    const double value = UnformatForStorage(edit.text().trimmed(), FieldType::Float, formato).toDouble(&ok);
    // Text that does not read as a number stays as typed.
    if (ok)
        edit.setText(FormatForDisplay(value, FieldType::Float, formato));
}

} // namespace

// Reruns the search statement and walks its rows until the code matches. A blank code or no
// description column gives an empty text, while an unknown code gives the not-found text.
QString DescricaoDaPesquisa(Session& session, const BuscaCampo& busca, const QString& codigo) {
    if (busca.descricao <= 0 || codigo.trimmed().isEmpty())
        return {};
    Query q(session, QStringLiteral("Q_Descricao"));
    q.Parameters() = busca.pesquisa.parametros;
    q.SQL = busca.pesquisa.sql;
    if (busca.pesquisa.palavra)
        q.ParamByName(QStringLiteral("WordSearch"), QStringLiteral("%"));
    q.Open();
    // Columns are configured from 1 and read from 0: resultado 1 and descricao 2 read Fields(0)
    // and Fields(1).
    const int chave = busca.pesquisa.resultado - 1;
    if (chave < 0 || chave >= q.FieldCount() || busca.descricao > q.FieldCount())
        throw Error(QStringLiteral("A pesquisa do campo não tem as colunas de código e descrição."));
    // The typed code may match either the formatted or the plain text of the key.
    for (q.First(); !q.Eof(); q.Next())
        if (DisplayText(q.Fields(chave), q.Fields(chave).Value()) == codigo.trimmed() ||
            q.Fields(chave).AsString() == codigo.trimmed())
            return q.Fields(busca.descricao - 1).AsString();
    return QStringLiteral("...Não Encontrado");
}

CampoWidgets AddCampo(QGridLayout& grade, int linha, Session& session, const CampoTela& campo) {
    QWidget* pai = grade.parentWidget();
    CampoWidgets w;
    w.edit = new QLineEdit(pai);
    w.edit->setObjectName(campo.nome);
    w.rotulo = new QLabel(campo.rotulo, pai);
    w.rotulo->setBuddy(w.edit);
    grade.addWidget(w.rotulo, linha, 0);
    grade.addWidget(w.edit, linha, 1);
    if (!campo.formato.isEmpty())
        w.edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QLineEdit* edit = w.edit;
    if (campo.busca) {
        // Copied because the handlers outlive the CampoTela passed in; the session is held by
        // reference and must outlive the edit.
        const BuscaCampo busca = *campo.busca;
        w.botao = BotaoPesquisa(edit, busca.botao);
        grade.addWidget(w.botao, linha, 2);
        if (busca.descricao > 0) {
            w.descricao = new QLabel(pai);
            w.descricao->setObjectName(campo.nome + QStringLiteral("_Descricao"));
            grade.addWidget(w.descricao, linha, 3);
        }
        QLabel* descricao = w.descricao;
        QObject::connect(w.botao, &QToolButton::clicked, edit, [&session, busca, edit, descricao, saida = campo.saida] {
            RunGuarded([&] {
                const QVariant escolhido = AbrePesquisa(session, edit->window(), busca.pesquisa);
                // A cancelled search leaves the edit and its description untouched.
                if (escolhido.isNull())
                    return;
                // Setting text from code does not emit editingFinished, so the description and
                // exit rule are run explicitly below.
                edit->setText(Field::TextOf(escolhido));
                if (descricao)
                    descricao->setText(DescricaoDaPesquisa(session, busca, edit->text()));
                edit->setFocus();
                if (saida)
                    RunExitRule(edit, saida, true);
            });
        });
    }
    QLabel* descricao = w.descricao;
    const std::optional<BuscaCampo> busca = campo.busca;
    // The amount is shown under its format before the rule reads it.
    QObject::connect(edit, &QLineEdit::editingFinished, edit, [edit, formato = campo.formato] { reformat(*edit, formato); });
    // The description is refreshed before the exit rule, so it already matches the typed code if
    // the rule refuses it.
    LigaSaida(edit, [&session, edit, descricao, busca, saida = campo.saida] {
        if (descricao && busca)
            descricao->setText(DescricaoDaPesquisa(session, *busca, edit->text()));
        if (saida)
            saida();
    });
    return w;
}

} // namespace praxo
