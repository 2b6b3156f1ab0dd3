/*
 * Judges one modality row held in memory and reports the first rule it breaks, or nullopt when it
 * passes; it neither shows messages nor touches a dataset. ValidaLinhaModalidade goes from the PIX
 * rules of the paying bank to the boleto value, the paying bank itself, the same-bank rules and
 * the boleto fields. The row is changed on the way, and changes made before a refusal remain in
 * it, so the caller can show them. The order of the checks decides which message the user sees
 * first.
 */
#include "ModalityRowRules.h"

#include <cmath>

namespace praxo {
namespace {

RecusaModalidade aviso(const QString& m) { return {MessageKind::Warning, m}; }
RecusaModalidade erro(const QString& m) { return {MessageKind::Error, m}; }

double centavos(double v) { return std::round(v * 100.0) / 100.0; }

// Other values, "01" and "02" among them, stay as they are, so running it again on the same row
// changes nothing.
void contaDoisDigitos(LinhaModalidade& l) {
    if (l.tipoConta == QLatin1String("1") || l.tipoConta == QLatin1String("2"))
        l.tipoConta.prepend(QLatin1Char('0'));
}

// `comConta` makes the account type mandatory and picks the matching message; it is true for bank
// 237 and false for 341. A key type without a key is reported first, then the key's form, then
// whatever is still blank.
std::optional<RecusaModalidade> chavePix(LinhaModalidade& l, bool comConta) {
    if (!l.tipoChave.trimmed().isEmpty() && l.chavePix.trimmed().isEmpty())
        return aviso(QStringLiteral("O tipo de chave está marcado, necessário informar a chave pix."));
    // Placed after the first refusal and before the others, so a row refused for a wrong or
    // incomplete key already carries the two-digit account type.
    contaDoisDigitos(l);
    if (l.tipoChave == QLatin1String("02") && !l.chavePix.contains(QLatin1Char('@')))
        return erro(QStringLiteral("O padrão do Tipo Chave E-mail está incorreto\nFavor verificar."));
    const qsizetype n = l.chavePix.trimmed().size();
    // The length alone is tested here, after trimming: 11 or 14 characters pass.
    if (l.tipoChave == QLatin1String("03") && n != 14 && n != 11)
        return erro(QStringLiteral("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\nFavor verificar."));
    // A row with no key type skips the tests of form above and is caught here.
    if (l.tipoChave.trimmed().isEmpty() || l.chavePix.trimmed().isEmpty() || l.finalidadeDoc.trimmed().isEmpty() ||
        (comConta && l.tipoConta.trimmed().isEmpty()))
        return aviso(comConta ? QStringLiteral("Os Campos: Tipo de Chave, Chave Pix, Tipo de Conta e Tipo de serviço são "
                                               "obrigatórios para a modalidade 45.\nFavor Verificar!")
                              : QStringLiteral("Os Campos: Tipo de Chave, Chave Pix e Tipo de serviço são obrigatórios para a "
                                               "modalidade 45.\nFavor Verificar!"));
    return std::nullopt;
}

// The account type is put into two digits before the test, so it is normalised even when the QR
// code or service type is missing and the row is refused.
std::optional<RecusaModalidade> qrCode(LinhaModalidade& l, bool comConta) {
    contaDoisDigitos(l);
    if (l.pixQrcode.trimmed().isEmpty() || l.finalidadeDoc.trimmed().isEmpty() || (comConta && l.tipoConta.trimmed().isEmpty()))
        return aviso(comConta ? QStringLiteral("Os Campos: Pix QR-CODE, Tipo de Conta e Tipo de serviço são obrigatórios para a "
                                               "modalidade 47.\nFavor Verificar!")
                              : QStringLiteral("Os Campos: Pix QR-CODE e Tipo de serviço são obrigatórios para a modalidade 47.\n"
                                               "Favor Verificar!"));
    return std::nullopt;
}

// Reports one missing field at a time: barcode, then due date, then payment date.
std::optional<RecusaModalidade> boleto(const LinhaModalidade& l) {
    if (l.codigoBarra.trimmed().isEmpty())
        return erro(QStringLiteral("Atenção! É obrigatório o preenchimento do código de barras. Por favor verique."));
    if (!l.vencimentoBoleto.isValid())
        return erro(QStringLiteral("Atenção! É obrigatório o preenchimento da data vencimento Por favor verique."));
    if (!l.pagamentoBoleto.isValid())
        return erro(QStringLiteral("Atenção! É obrigatório o preenchimento da data pagamento Por favor verique."));
    return std::nullopt;
}

} // namespace

std::optional<RecusaModalidade> ValidaLinhaModalidade(LinhaModalidade& l, const ValoresTitulo& t) {
    // As a number for the PIX tests, where text that is not a number gives 0 and matches none; the
    // later rules compare the trimmed text, in which "01" and "1" differ.
    const int modalidade = l.modalidade.trimmed().toInt();
    if (l.bancoModalidade == 237) {
        if (modalidade == 45)
            if (auto r = chavePix(l, true))
                return r;
        if (modalidade == 47)
            if (auto r = qrCode(l, true))
                return r;
    } else if (l.bancoModalidade == 341) {
        if (modalidade == 45)
            if (auto r = chavePix(l, false))
                return r;
        if (modalidade == 47)
            if (auto r = qrCode(l, false))
                return r;
    }
    // The boleto's value must match one of the title's values, to the cent.
    const double documento = centavos(l.valorDocumento);
    // Matching one of the three values is enough: 105.50 passes for a title of 100.00 whose
    // updated value is 105.50. A boleto value of 0 counts as not given, and a payee at bank 33 is
    // not tested.
    if (l.bancoFavorecido != 33 && documento > 0 && documento != centavos(t.valor) && documento != centavos(t.aberto) &&
        documento != centavos(t.atualizado))
        return aviso(QStringLiteral("Atenção! O valor aberto do título é diferente do valor contido na linha digitável do Boleto. "
                                    "Verifique!"));
    // Bank 0 passes the PIX tests above, as they look for 237 and 341, and so comes to this
    // refusal.
    if (l.bancoModalidade == 0)
        return erro(QStringLiteral("É necessário informar o Banco! "));
    const QString m = l.modalidade.trimmed();
    if (l.bancoModalidade == 399) {
        static const QStringList mesmo = {"01", "02", "05", "07", "34", "30"};
        // A row without a payee bank has 0 here and is refused too, while the different-bank rule
        // below lets 0 pass.
        if (mesmo.contains(m) && l.bancoFavorecido != 399)
            return aviso(QStringLiteral("Atenção! Esta modalidade de pagamento só é permitida entre contas do mesmo banco"));
        if ((m == QLatin1String("03") || m == QLatin1String("31")) && l.bancoFavorecido == 399)
            return aviso(QStringLiteral("Atenção! Esta modalidade de pagamento só é permitida entre contas de bancos diferentes"));
    }
    if (l.bancoModalidade == 409 && QStringList{"02", "03", "04"}.contains(m) && l.bancoFavorecido != 409)
        return aviso(QStringLiteral("Atenção! Esta modalidade de pagamento só é permitida entre contas do banco 409-Unibanco!."));
    // Happens after the refusals above, so a row turned down by one of them keeps its barcode.
    if (l.bancoModalidade == 33 && !QStringList{"11", "30", "31"}.contains(m))
        l.codigoBarra.clear();
    if ((l.bancoModalidade == 237 && l.cnab240) || l.bancoModalidade == 756) {
        // A missing payee bank is taken to be the paying bank. This changes the row even if the
        // boleto test below refuses it, and the caller goes on using the value.
        if (l.bancoFavorecido == 0)
            l.bancoFavorecido = l.bancoModalidade;
        if (m == QLatin1String("11"))
            if (auto r = boleto(l))
                return r;
    }
    return std::nullopt;
}

} // namespace praxo
