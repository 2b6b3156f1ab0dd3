/*
 * Turns the observation text of a bank or account into the instruction lines of a boleto.
 * LeObservacaoBanco picks the text, ExpandeObservacao replaces its marks in angle brackets with
 * values of the title, and MontaLinhasInstrucao splits the result into eight lines, falling back
 * on the model's instructions when it is blank. Failures while expanding cost one step at most,
 * and text that does not fit is handed back in cortes instead of vanishing.
 */
#include "ObservacaoBoleto.h"

#include "database/Session.h"
#include "database/Transaction.h"
#include "platform/Dataset.h"
#include "platform/DateFormat.h"
#include "platform/NumberFormat.h"

#include <cmath>
#include <functional>

namespace praxo::boleto {
namespace {

// Characters kept per line; corta moves the rest to cortes.
constexpr int LarguraLinha = 70;
constexpr int QuantidadeLinhas = 8;

double numero(const Dataset& t, const char* coluna) { return t.FieldByName(QLatin1String(coluna)).AsFloat(); }

QString data(const Dataset& t, const char* coluna) {
    const Field& f = t.FieldByName(QLatin1String(coluna));
    if (f.IsNull()) return {};
    // DATA_PROTESTO comes ready-made as text.
    if (f.DataType() == FieldType::String) return f.AsString();
    return FormatDate(f.AsDate());
}

// The shortest form of a number: 3, not 3,00.
QString numeroCurto(double v) {
    // Zeros are chopped only while a point remains: 2.5 goes from "2.500000" to "2,5", and 10 from
    // "10.000000" to "10", never to "1".
    QString s = QString::number(v, 'f', 6);
    while (s.contains(u'.') && (s.endsWith(u'0') || s.endsWith(u'.'))) s.chop(1);
    return s.replace(u'.', u',');
}

// One substitution; when computing its value fails the text stays as it was.
void substitui(QString& texto, const std::function<void(QString&)>& passo) {
    // The step works on a copy that is taken over only once it finishes. A step with several
    // replacements therefore succeeds or fails as a whole.
    QString tentativa = texto;
    try {
        passo(tentativa);
        texto = tentativa;
    } catch (const std::exception&) {
    }
}

} // namespace

// Two decimals and no thousands separator: 1234.5 becomes "1234,50".
QString FormataValorSimples(double valor) { return QString::number(valor, 'f', 2).replace(u'.', u','); }

QString FormataValorMilhar(double valor) { return FormatFloat(u",0.00", valor); }

ObservacaoBanco LeObservacaoBanco(Session& session, int banco, qint64 sequencialContaCorrente) {
    Dataset q;
    // The left join keeps the bank's row when the account is not found, and the bank's text then
    // applies. The account's text and its gerar_obs_padrao_variaveis count only when
    // utiliza_observacao_boleto is 1; otherwise the second column is 0.
    session.Select(q,
                   QStringLiteral("SELECT CASE WHEN c.utiliza_observacao_boleto = 1 THEN c.observacao_boleto\n"
                                  "            ELSE b.observacao_boleto END AS observacao_boleto,\n"
                                  "       CASE WHEN c.utiliza_observacao_boleto = 1 THEN coalesce(c.gerar_obs_padrao_variaveis, 0)\n"
                                  "            ELSE 0 END AS gerar_obs_padrao_variaveis\n"
                                  "  FROM praxo_fin.banco b\n"
                                  "  LEFT JOIN praxo_fin.conta_corrente c ON c.sequencial_conta_corrente = :SEQUENCIAL_CONTA_CORRENTE\n"
                                  " WHERE b.codigo_banco = :BANCO"),
                   {{QStringLiteral("BANCO"), banco}, {QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), sequencialContaCorrente}});
    ObservacaoBanco o;
    if (q.IsEmpty()) return o;
    // Told apart from the text itself, so that a null observation differs from an empty one.
    o.existe = !q.Fields(0).IsNull();
    o.texto = q.Fields(0).AsString();
    o.gerarObsPadraoVariaveis = q.Fields(1).AsInteger();
    return o;
}

// Replaces the marks one group at a time, each through substitui. With gerar equal to 1, the
// rebate and protest marks become whole sentences, or nothing when they do not apply; with another
// value they become the bare figure. marcas reports which of those two marks the text contained.
QString ExpandeObservacao(Session& session, const Dataset& t, const QString& original, int gerar, int opcaoValor,
                          MarcasObservacao& marcas) {
    QString texto = original;
    const QVariant titulo = t.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).Value();
    // Each lookup in its own savepoint, so that a failed one leaves the caller's transaction usable.
    const auto primeiro = [&](const QString& sql) {
        Transaction t(session);
        const QVariant v = session.SelectValue(sql, {{QStringLiteral("titulo"), titulo}});
        t.Commit();
        return v.isNull() ? QString() : v.toString();
    };
    substitui(texto, [&](QString& s) {
        // Skips the query when the mark is absent; the two lookups that follow do the same.
        if (!s.contains(QLatin1String("<numero nota>"))) return;
        s.replace(QStringLiteral("<numero nota>"),
                  primeiro(QStringLiteral("SELECT ns.numero_nota FROM praxo_fin.relacionamento_titulo_receber r\n"
                                          "  JOIN praxo_ven.nota_saida ns ON ns.sequencial_nota_saida = r.sequencial_nota_saida\n"
                                          " WHERE r.sequencial_titulo_receber = :titulo ORDER BY r.sequencial_relacionamento LIMIT 1")));
    });
    substitui(texto, [&](QString& s) {
        if (!s.contains(QLatin1String("<numero pedido>"))) return;
        s.replace(QStringLiteral("<numero pedido>"),
                  primeiro(QStringLiteral("SELECT p.numero_pedido FROM praxo_fin.relacionamento_titulo_receber r\n"
                                          "  JOIN praxo_ven.pedido p ON p.sequencial_pedido = r.sequencial_pedido\n"
                                          " WHERE r.sequencial_titulo_receber = :titulo ORDER BY r.sequencial_relacionamento LIMIT 1")));
    });
    substitui(texto, [&](QString& s) {
        if (!s.contains(QLatin1String("<codigo cliente>")) && !s.contains(QLatin1String("<codigo agente>"))) return;
        s.replace(QStringLiteral("<codigo cliente>"),
                  primeiro(QStringLiteral("SELECT codigo_cliente FROM praxo_fin.titulo_receber WHERE sequencial_titulo_receber = :titulo")));
        s.replace(QStringLiteral("<codigo agente>"),
                  primeiro(QStringLiteral("SELECT codigo_representante FROM praxo_fin.titulo_receber WHERE sequencial_titulo_receber = :titulo")));
    });
    // Cleared before the step and set after the replacement, so it stays 0 when the mark is absent
    // or the step fails.
    marcas.observacaoValorAbatimento = 0;
    substitui(texto, [&](QString& s) {
        if (!s.contains(QLatin1String("<valor abatimento>"))) return;
        const double abatimento = numero(t, "DESCONTO_ABATIMENTO");
        QString valor;
        if (gerar == 1) {
            // The sentence needs a rebate above zero and opcaoValor 0; otherwise the mark is
            // replaced by an empty text.
            if (abatimento > 0 && opcaoValor == 0)
                valor = QStringLiteral(" Conceder Abatimento de R$") + FormataValorMilhar(abatimento) +
                        QStringLiteral(" sobre o Valor do Título");
        } else {
            valor = FormataValorMilhar(abatimento);
        }
        s.replace(QStringLiteral("<valor abatimento>"), valor);
        // Set even when the replacement was empty: it says the mark was there, not that a rebate
        // was printed.
        marcas.observacaoValorAbatimento = 1;
    });
    substitui(texto, [&](QString& s) {
        s.replace(QStringLiteral("<valor_multa>"), FormataValorSimples(numero(t, "VALOR_MULTA")));
    });
    marcas.observacaoDiasProtesto = 0;
    substitui(texto, [&](QString& s) {
        if (!s.contains(QLatin1String("<dias protesto>"))) return;
        const double dias = numero(t, "DIAS_PROTESTO");
        QString valor;
        // With 5 days and gerar 1 the mark becomes "Sujeito a Protesto após 5 dias do Vencimento";
        // with 0 days it disappears. Without gerar the same values give "5" and "0".
        if (gerar == 1) {
            if (dias > 0)
                valor = QStringLiteral("Sujeito a Protesto após ") + numeroCurto(dias) + QStringLiteral(" dias do Vencimento");
        } else {
            valor = numeroCurto(dias);
        }
        s.replace(QStringLiteral("<dias protesto>"), valor);
        marcas.observacaoDiasProtesto = 1;
    });
    substitui(texto, [&](QString& s) {
        s.replace(QStringLiteral("<valor multa>"), FormataValorSimples(numero(t, "VALOR_MULTA")));
        // Both this mark and the percentage one below print the MULTA column, while the amount
        // comes from VALOR_MULTA.
        s.replace(QStringLiteral("<multa>"), FormataValorSimples(numero(t, "MULTA")));
        s.replace(QStringLiteral("<percentual multa>"), FormataValorSimples(numero(t, "MULTA")));
    });
    substitui(texto, [&](QString& s) {
        s.replace(QStringLiteral("<valor mora diaria>"), FormataValorSimples(numero(t, "MORA_DIARIA")));
        s.replace(QStringLiteral("<percentual mora diaria>"), FormataValorSimples(numero(t, "PERCENTUAL_MORA_DIARIA")));
    });
    substitui(texto, [&](QString& s) {
        s.replace(QStringLiteral("<valor desconto>"), FormataValorSimples(numero(t, "VALOR_DESCONTO")));
        s.replace(QStringLiteral("<percentual desconto>"), FormataValorSimples(numero(t, "DESCONTO")));
    });
    // A null date replaces the mark with an empty text.
    substitui(texto, [&](QString& s) { s.replace(QStringLiteral("<data desconto>"), data(t, "DATA_DESCONTO")); });
    substitui(texto, [&](QString& s) { s.replace(QStringLiteral("<data protesto>"), data(t, "DATA_PROTESTO")); });
    return texto;
}

// Answers eight lines whichever source is used, padded with empty ones, so a caller can place them
// by index.
LinhasInstrucaoBoleto MontaLinhasInstrucao(const QString& observacao, const QStringList& instrucoesModelo) {
    LinhasInstrucaoBoleto r;
    const auto corta = [&](QString linha) {
        if (linha.size() > LarguraLinha) {
            // The tail is saved before the line is shortened: of 75 characters, 70 stay and the
            // last 5 go to cortes.
            r.cortes << linha.mid(LarguraLinha);
            linha.truncate(LarguraLinha);
        }
        return linha;
    };
    if (!observacao.trimmed().isEmpty()) {
        QString resto = observacao;
        // Line breaks are dropped because periods alone decide where a line ends.
        resto.remove(u'\r');
        resto.remove(u'\n');
        for (int i = 0; i < QuantidadeLinhas; ++i) {
            // The period stays with its line: in "Multa de 2%. Juros." the first one is at index
            // 11, so p is 12 and the line is "Multa de 2%.". With p at 0 the line comes out empty
            // and nothing is removed.
            const qsizetype p = resto.indexOf(u'.') + 1;  // 0 when no period is left
            r.linhas << corta(resto.left(p).trimmed());
            resto.remove(0, p);
        }
        // What remains lies past the eighth period or after the last one.
        if (!resto.trimmed().isEmpty()) r.cortes << resto.trimmed();
    } else {
        for (int i = 0; i < QuantidadeLinhas; ++i)
            r.linhas << (i < instrucoesModelo.size() ? corta(instrucoesModelo.at(i)) : QString());
        // Model instructions beyond the eighth are reported whole, blank ones left out.
        for (qsizetype i = QuantidadeLinhas; i < instrucoesModelo.size(); ++i)
            if (!instrucoesModelo.at(i).trimmed().isEmpty()) r.cortes << instrucoesModelo.at(i);
    }
    return r;
}

} // namespace praxo::boleto
