/*
 * Turns a record's reference into a numeric key and the key into an open payment item or transfer.
 * The rule given decides which references make a key, and a reference that makes none carries its
 * reason along. The look-up notes that reason, or its own, in the run's summary and returns
 * nothing, so the caller has only to skip the row.
 */
#include "ReturnKeys.h"

#include "ReturnRun.h"

#include "routines/text/Strings.h"

namespace praxo::pagamento {

Chave ChaveDaReferencia(RegraChave regra, const QString& ref, Chave::Tipo tipo) {
    Chave k;
    k.tipo = tipo;
    bool ok = false;
    switch (regra) {
    case RegraChave::Digitos: {
        const QString d = SomenteNumeros(ref);
        // No digits and too many digits both leave ok false; only the first gets its own reason,
        // the second takes the general one below.
        k.numero = d.toLongLong(&ok);
        k.texto = d;
        if (d.isEmpty())
            k.motivo = QStringLiteral("referência sem dígitos");
        break;
    }
    case RegraChave::Extrai: {
        const QString d = SomenteNumeros(ref);
        k.numero = d.isEmpty() ? 0 : d.toLongLong(&ok);
        ok = ok || d.isEmpty();
        // Shown from the number, so "AB0012" reads "12" here and "0012" under Digitos.
        k.texto = QString::number(k.numero);
        break;
    }
    case RegraChave::Inteira:
        // Equal sizes mean nothing was stripped: "12-3" has three digits in four characters and is
        // refused.
        ok = !ref.isEmpty() && SomenteNumeros(ref).size() == ref.size();
        k.numero = ok ? ref.toLongLong(&ok) : 0;
        k.texto = ref;
        break;
    }
    k.valida = ok;
    if (!ok && k.motivo.isEmpty())
        k.motivo = QStringLiteral("referência não é um número");
    return k;
}

std::optional<Achado> Localizar(ReturnRun& run, TextoBusca texto, const Chave& k, int linha, const QString& ref) {
    if (!k.valida) {
        run.NoRow(linha, ref, k.motivo);
        return std::nullopt;
    }
    std::optional<ItemEncontrado> item;
    bool transferencia = false;
    if (k.tipo != Chave::Transferencia)
        item = run.Lookups.Item(texto, k.numero);
    if (k.tipo != Chave::Item)
        transferencia = run.Lookups.Transferencia(texto, k.numero);
    // Can only happen with Ambos, since the other two kinds make a single look-up.
    if (item && transferencia) {
        run.NoRow(linha, ref, QStringLiteral("ambígua: chave de um item e de uma transferência em aberto"));
        return std::nullopt;
    }
    if (item)
        return Achado{QStringLiteral("D"), item->titulo, item->modalidade};
    if (transferencia)
        return Achado{QStringLiteral("T"), k.numero, 0};
    run.NoRow(linha, ref, QStringLiteral("não encontrado ou já retornado"));
    return std::nullopt;
}

} // namespace praxo::pagamento
