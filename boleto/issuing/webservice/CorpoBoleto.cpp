/*
 * Turns title rows into the JSON bodies the boleto service takes. montaJsonBoletos walks the rows:
 * each becomes an object through DadosParaJSON, its observation text is fetched, goes through the
 * placeholder functions in turn and is then cut by LinhasMensagem into the TituloMensagem keys.
 * Expansion has to come before the cut, because inserted text counts toward the length of a
 * sentence. The placeholders that need the database look their values up in savepoints of their
 * own, so a failed lookup costs just its own replacement.
 */
#include "CorpoBoleto.h"

#include "database/NamedParameters.h"
#include "database/Query.h"
#include "database/Session.h"
#include "database/Transaction.h"
#include "platform/Dataset.h"
#include "routines/text/FMXUtils.h"

#include <QLocale>
#include <QRegularExpression>

namespace praxo {
namespace {

const QLocale& brasil() {
    static const QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    return locale;
}

// Drops a decimal part made only of zeros, so 5 reads "5" however many digits the formatting adds;
// 2.5 does not match the pattern and keeps its decimals.
QString number(double value) { return QString::number(value, 'f', -1).remove(QRegularExpression(QStringLiteral("\\.0+$"))); }

// One lookup of a placeholder; a database failure leaves the placeholder (and rolls back to
// before the lookup, so the caller's transaction goes on).
template <typename Lookup>
QString lookupSafely(const QString& texto, Session& sessao, Lookup lookup) {
    try {
        // An exception in the lookup skips Commit, so the savepoint is undone while the caller's
        // transaction stays usable.
        Transaction savepoint(sessao);
        QString result = lookup();
        savepoint.Commit();
        return result;
    } catch (const std::exception&) {
        // The tag stays in the text as written, and the remaining placeholders are still expanded
        // by their own functions.
        return texto;
    }
}

// A NULL value reads as an empty string, so the tag is then removed from the text instead of being
// left in place as after a failure.
QString firstValue(Session& sessao, const QString& sql, double titulo) {
    const QVariant v = sessao.SelectValue(sql, {{QStringLiteral("titulo"), qlonglong(titulo)}});
    return v.isNull() ? QString() : v.toString();
}

// A missing column and a NULL both count as 0, which the abatement and protest texts take as
// nothing to print.
double fieldNumber(const Dataset& linha, const char* name) {
    const Field* f = linha.FindField(QLatin1String(name));
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

} // namespace

// The returned function keeps a reference to the query, so the query must outlive it. Each call
// closes and reopens that query.
FonteObservacao ObservacaoDaQuery(Query& consulta) {
    return [&consulta](const Dataset& titulo) -> QString {
        consulta.Close();
        // The names come from the SQL text in force at each call. A parameter that matches no
        // column of the title is not set here; the caller has to give it a value beforehand.
        for (const QString& name : TranslateNamedParameters(consulta.SQL).names)
            if (const Field* f = titulo.FindField(name))
                consulta.ParamByName(name, f->Value());
        consulta.Open();
        const Field* obs = consulta.FindField(QStringLiteral("OBSERVACAO_BOLETO"));
        return consulta.IsEmpty() || !obs ? QString() : obs->AsString();
    };
}

QString expandeNumeroNota(const QString& texto, double titulo, Session& sessao) {
    const QString tag = QStringLiteral("<numero nota>");
    // Without the tag the text returns at once, which spares a query per title. The match is
    // exact, including case and the space.
    if (!texto.contains(tag))
        return texto;
    return lookupSafely(texto, sessao, [&] {
        // A title linked to several invoices shows the one with the lowest sequencial_nota_saida;
        // the ordering keeps the choice the same on each run.
        const QString nota = firstValue(sessao, QStringLiteral(
            "SELECT n.nota_saida FROM praxo_fin.relacionamento_titulo_receber r"
            "  JOIN praxo_mat.nota_saida n ON n.sequencial_nota_saida = r.sequencial_nota_saida"
            " WHERE r.sequencial_titulo_receber = :titulo ORDER BY r.sequencial_nota_saida LIMIT 1"), titulo);
        return QString(texto).replace(tag, nota);
    });
}

QString expandeNumeroPedido(const QString& texto, double titulo, Session& sessao) {
    const QString tag = QStringLiteral("<numero pedido>");
    if (!texto.contains(tag))
        return texto;
    return lookupSafely(texto, sessao, [&] {
        // Same rule as for the invoice: among several linked orders the lowest sequencial_pedido
        // decides.
        const QString pedido = firstValue(sessao, QStringLiteral(
            "SELECT p.numero_pedido FROM praxo_fin.relacionamento_titulo_receber r"
            "  JOIN praxo_ven.pedido p ON p.sequencial_pedido = r.sequencial_pedido"
            " WHERE r.sequencial_titulo_receber = :titulo ORDER BY r.sequencial_pedido LIMIT 1"), titulo);
        return QString(texto).replace(tag, pedido);
    });
}

QString expandeCodigoClienteAgente(const QString& texto, double titulo, Session& sessao) {
    const QString cliente = QStringLiteral("<codigo cliente>");
    const QString agente = QStringLiteral("<codigo agente>");
    // One row serves both tags, so the lookup is skipped only when neither is present.
    if (!texto.contains(cliente) && !texto.contains(agente))
        return texto;
    return lookupSafely(texto, sessao, [&] {
        Dataset row;
        sessao.Select(row, QStringLiteral("SELECT codigo_cliente, codigo_representante FROM praxo_fin.titulo_receber"
                                          " WHERE sequencial_titulo_receber = :titulo"),
                      {{QStringLiteral("titulo"), qlonglong(titulo)}});
        // A title that is not found blanks both tags; only an exception keeps them in the text.
        const bool found = !row.IsEmpty();
        QString out = texto;
        out.replace(cliente, found ? row.FieldByName(QStringLiteral("CODIGO_CLIENTE")).AsString() : QString());
        out.replace(agente, found ? row.FieldByName(QStringLiteral("CODIGO_REPRESENTANTE")).AsString() : QString());
        return out;
    });
}

// A value of zero or less removes the tag. 12.5 gives " Conceder Abatimento de R$12,50 sobre o
// Valor do Título", with the leading space as part of the text.
QString expandeValorAbatimento(const QString& texto, double valor) {
    const QString text = valor > 0 ? QStringLiteral(" Conceder Abatimento de R$") + brasil().toString(valor, 'f', 2) +
                                         QStringLiteral(" sobre o Valor do Título")
                                   : QString();
    return QString(texto).replace(QStringLiteral("<valor abatimento>"), text);
}

QString expandeValorMulta(const QString& texto, double valor) {
    // "####0.00": no thousands separator, the workstation's decimal comma.
    QString amount = QString::number(valor, 'f', 2);
    amount.replace(QLatin1Char('.'), QLatin1Char(','));
    return QString(texto).replace(QStringLiteral("<valor_multa>"), amount);
}

// 5 gives "Sujeito a Protesto após 5 dias do Vencimento"; zero or less removes the tag.
QString expandeDiasProtesto(const QString& texto, double dias) {
    const QString text =
        dias > 0 ? QStringLiteral("Sujeito a Protesto após ") + number(dias) + QStringLiteral(" dias do Vencimento") : QString();
    return QString(texto).replace(QStringLiteral("<dias protesto>"), text);
}

// Blank text gives an empty list, other text exactly eight entries. "Juros de 2%. Multa. fim"
// gives "Juros de 2%.", "Multa." and six empty entries. Line breaks do not end a sentence, only
// the dot does.
QStringList LinhasMensagem(const QString& observacao) {
    QStringList linhas;
    if (observacao.trimmed().isEmpty())
        return linhas;
    QString resto = observacao;
    resto.remove(QLatin1Char('\r'));
    resto.remove(QLatin1Char('\n'));
    for (int k = 0; k < 8; ++k) {
        const qsizetype dot = resto.indexOf(QLatin1Char('.'));
        if (dot < 0) {
            linhas << QString();
            // Clearing the rest makes the remaining rounds find no dot either, so they fill the
            // list up to eight with empty entries.
            resto.clear();
            continue;
        }
        // The dot belongs to the sentence and counts toward the 70: an 80-character sentence loses
        // its last 10 characters, the dot among them.
        linhas << TFMXUtils::RemoveAcento(resto.left(dot + 1).trimmed().left(70));
        resto = resto.mid(dot + 1);
    }
    return linhas;
}

nlohmann::ordered_json montaJsonBoletos(Dataset& titulos, const MapaDadosParaJSON& mapa,
                                        const FonteObservacao& observacao, Session* sessao) {
    nlohmann::ordered_json lista = nlohmann::ordered_json::array();
    for (titulos.First(); !titulos.Eof(); titulos.Next()) {
        nlohmann::ordered_json objeto = DadosParaJSON(titulos, mapa);
        QString texto = observacao ? observacao(titulos) : QString();
        const double titulo = fieldNumber(titulos, "SEQUENCIAL_TITULO_RECEBER");
        if (sessao) {
            texto = expandeNumeroNota(texto, titulo, *sessao);
            texto = expandeNumeroPedido(texto, titulo, *sessao);
            texto = expandeCodigoClienteAgente(texto, titulo, *sessao);
        }
        texto = expandeValorAbatimento(texto, fieldNumber(titulos, "DESCONTO_ABATIMENTO"));
        texto = expandeValorMulta(texto, fieldNumber(titulos, "VALOR_MULTA"));
        texto = expandeDiasProtesto(texto, fieldNumber(titulos, "DIAS_PROTESTO"));
        const QStringList linhas = LinhasMensagem(texto);
        // The key number follows the position of the sentence, so the first gives
        // TituloMensagem01. The fixed 0 in the key holds only while there are fewer than ten
        // lines.
        for (int k = 0; k < linhas.size(); ++k)
            if (!linhas[k].isEmpty())
                objeto[QStringLiteral("TituloMensagem0%1").arg(k + 1).toStdString()] = linhas[k].toStdString();
        lista.push_back(std::move(objeto));
    }
    return lista;
}

nlohmann::ordered_json ListaIds(const QStringList& ids) {
    nlohmann::ordered_json lista = nlohmann::ordered_json::array();
    for (QString id : ids) {
        id.remove(QLatin1Char('"'));
        const std::string text = id.trimmed().toStdString();
        // With exceptions turned off, unreadable text comes back as a discarded value. 12 becomes
        // a number, while 007 is not valid JSON and stays a string; [1] parses, but as a list, so
        // it stays a string too.
        nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(text, nullptr, false);
        if (!parsed.is_discarded() && (parsed.is_number() || parsed.is_boolean() || parsed.is_null()))
            lista.push_back(std::move(parsed));
        else
            lista.push_back(id.toStdString());
    }
    return lista;
}

nlohmann::ordered_json montaJsonImpressao(const Dataset& titulos, const MapaDadosParaJSON& mapa, const QStringList& ids) {
    if (titulos.IsEmpty())
        return nullptr;
    nlohmann::ordered_json objeto = DadosParaJSON(titulos, mapa);
    objeto["Boletos"] = ListaIds(ids);
    return objeto;
}

// Compact output on one line. Invalid UTF-8 is replaced by the substitution character; the default
// handler would throw and lose the whole body.
QString TextoJson(const nlohmann::ordered_json& valor) {
    return QString::fromStdString(valor.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

} // namespace praxo
