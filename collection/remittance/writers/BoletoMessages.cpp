/*
 * Composes the boleto message from a bank's template by replacing placeholders one after another
 * with data read for the title. The reads go through one replaceable source, which falls back to
 * database queries when none is set. Each replacement step catches its own errors, so one failed
 * read does not undo the steps already done. The rebate sentence comes last and needs no read.
 */
#include "BoletoMessages.h"

#include "collection/remittance/LibraryConnection.h"

#include "database/Query.h"
#include "platform/NumberFormat.h"

#include <cmath>
#include <exception>

namespace praxo::remessa::mensagens {
namespace {

// The first row's column as text; empty without a row.
QString primeiro(const QString& sql, const char* parametro, const QVariant& valor, const QStringList& colunas,
                 QStringList* outros = nullptr) {
    Query query(RequireLibraryConnection(), QStringLiteral("QMensagem"));
    query.SQL = sql;
    // The template statement carries the bank number in its text and names no parameter, so its
    // caller passes null here.
    if (parametro)
        query.ParamByName(QString::fromLatin1(parametro), valor);
    query.Open();
    // Leaves before `outros` is touched, so without a row the caller's list keeps what it had.
    if (query.IsEmpty())
        return {};
    query.First();
    // Starts at 1 because the first column is the return value; the others are appended in the
    // order of `colunas`.
    if (outros)
        for (int i = 1; i < colunas.size(); ++i)
            *outros << query.FieldByName(colunas[i]).AsString();
    return query.FieldByName(colunas.front()).AsString();
}

// The default source: each answer opens a query of its own through primeiro, and errors pass up to
// substitui or MontaObservacaoBoleto, which catch them.
class FonteBanco final : public FonteMensagens {
public:
    QString Modelo(int codigoBanco) override {
        return primeiro(SqlModelo(codigoBanco), nullptr, {}, {QStringLiteral("OBSERVACAO_BOLETO")});
    }
    QString NotaSaida(double chave) override {
        return primeiro(SqlNotaSaida(), "sequencial_titulo_receber", chave, {QStringLiteral("NOTA_SAIDA")});
    }
    QString NumeroPedido(double chave) override {
        return primeiro(SqlNumeroPedido(), "sequencial_titulo_receber", chave, {QStringLiteral("NUMERO_PEDIDO")});
    }
    std::pair<QString, QString> ClienteRepresentante(double chave) override {
        QStringList outros;
        const QString cliente = primeiro(SqlClienteRepresentante(), "sequencial_titulo_receber", chave,
                                         {QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("CODIGO_REPRESENTANTE")},
                                         &outros);
        // value(0) gives an empty text when the list is empty, which is the case when the title
        // has no row.
        return {cliente, outros.value(0)};
    }
};

// Holds the source set by SetFonteMensagens for the whole process; the pointer is empty until
// then. Being a local static, it exists before its first use whatever the order of start-up.
std::shared_ptr<FonteMensagens>& fonteAtual() {
    static std::shared_ptr<FonteMensagens> fonte;
    return fonte;
}

// Looks at the pointer on each call, so a source set or cleared takes effect at the next read.
FonteMensagens& fonte() {
    static FonteBanco banco;
    return fonteAtual() ? *fonteAtual() : banco;
}

// The text with every `de` replaced, or unchanged when the lookup fails.
template <typename Lookup>
QString substitui(const QString& texto, Lookup&& lookup) {
    // The lookup works on a copy of the text, so the catch can return `texto` exactly as it came
    // in.
    try {
        return lookup();
    } catch (const std::exception&) {
        return texto;
    }
}

} // namespace

void SetFonteMensagens(std::shared_ptr<FonteMensagens> f) { fonteAtual() = std::move(f); }

// The number is an int turned to digits here, so it can stand in the statement without a
// parameter.
QString SqlModelo(int codigoBanco) {
    return QStringLiteral("SELECT OBSERVACAO_BOLETO \n  FROM PRAXO_FIN.BANCO\n WHERE CODIGO_BANCO = ") +
           QString::number(codigoBanco);
}

// The inner join gives no row for a title without an invoice, and coalesce turns a null number
// into empty text; both end as an empty answer.
QString SqlNotaSaida() {
    return QStringLiteral("SELECT /*PRG# 4048*/ coalesce(ns.numero_nota::text, '') AS nota_saida\n"
                          "  FROM praxo_fin.relacionamento_titulo_receber rtr\n"
                          "  JOIN praxo_ven.nota_saida ns ON ns.sequencial_nota_saida = rtr.sequencial_nota_saida\n"
                          " WHERE rtr.sequencial_titulo_receber = :sequencial_titulo_receber");
}

QString SqlNumeroPedido() {
    return QStringLiteral("SELECT /*PRG# 4048*/ coalesce(ped.numero_pedido::text, '') AS numero_pedido\n"
                          "  FROM praxo_fin.relacionamento_titulo_receber rtr\n"
                          "  JOIN praxo_ven.pedido ped ON ped.sequencial_pedido = rtr.sequencial_pedido\n"
                          " WHERE rtr.sequencial_titulo_receber = :sequencial_titulo_receber");
}

QString SqlClienteRepresentante() {
    return QStringLiteral("SELECT /*PRG# 4048*/ coalesce(tr.codigo_cliente::text, '') AS codigo_cliente,\n"
                          "       coalesce(tr.codigo_representante::text, '') AS codigo_representante\n"
                          "  FROM praxo_fin.titulo_receber tr\n"
                          " WHERE tr.sequencial_titulo_receber = :sequencial_titulo_receber");
}

// The read is made even when the text lacks the placeholder. An empty answer removes the
// placeholder, while an error keeps it in the message.
QString BuscaNotaSaida(const QString& texto, double chave) {
    return substitui(texto, [&] {
        return QString(texto).replace(QStringLiteral("<numero nota>"), fonte().NotaSaida(chave));
    });
}

QString BuscaNumeroPedido(const QString& texto, double chave) {
    return substitui(texto, [&] {
        return QString(texto).replace(QStringLiteral("<numero pedido>"), fonte().NumeroPedido(chave));
    });
}

// One read serves both placeholders, so an error leaves both in place, and a title without a row
// loses both.
QString BuscaClienteRepresentante(const QString& texto, double chave) {
    return substitui(texto, [&] {
        const auto [cliente, agente] = fonte().ClienteRepresentante(chave);
        return QString(texto)
            .replace(QStringLiteral("<codigo cliente>"), cliente)
            .replace(QStringLiteral("<codigo agente>"), agente);
    });
}

// In the format, the leading comma asks for grouping and the 0 before the point keeps a digit for
// amounts below one, so 0.5 gives "0,50".
QString ValorBrasileiro(double valor) { return FormatFloat(u",0.00", valor); }

// A rebate of zero or less removes the placeholder. The sentence brings its own leading blank, so
// a template can put the placeholder straight after a word: 10 gives " Conceder Abatimento de
// 10,00 sobre o Valor do Título".
QString TextoAbatimento(const QString& texto, double valor) {
    const QString frase = valor <= 0 ? QString()
                                     : QStringLiteral(" Conceder Abatimento de ") + ValorBrasileiro(valor) +
                                           QStringLiteral(" sobre o Valor do Título");
    return QString(texto).replace(QStringLiteral("<valor abatimento>"), frase);
}

QString MontaObservacaoBoleto(int codigoBanco, double chave, double valorAbatimento) {
    QString texto;
    try {
        texto = fonte().Modelo(codigoBanco);
    } catch (const std::exception&) {
        // Without a template the message ends up empty: the steps below still run, but find no
        // placeholder to replace.
        texto.clear();
    }
    texto = BuscaNotaSaida(texto, chave);
    texto = BuscaNumeroPedido(texto, chave);
    texto = BuscaClienteRepresentante(texto, chave);
    return TextoAbatimento(texto, valorAbatimento);
}

} // namespace praxo::remessa::mensagens
