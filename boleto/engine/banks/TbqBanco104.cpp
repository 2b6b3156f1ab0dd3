// Caixa Econômica Federal: the 17-digit nosso número is interleaved with the payee code in
// the free field, which ends with its own modulo 11 digit. Remittance and return files of
// this bank are written by its CNAB 240 and 400 layouts.
#include "BankClasses.h"
#include "BankRulesBuilder.h"
#include "RuleNotation.h"

#include "boleto/engine/cnab/CaixaCnab.h"

namespace praxo::boleto {
namespace {
using namespace rules;

// The digit, the free field and the printed text all take the number from here, so each of them
// throws when it does not fit 17 digits. The result has its 17 characters, which the indexing in
// campoLivre relies on.
QString numero(const TbqTitulo& t) { return nossoNumero(t, 17); }

// Covers the 17 digits alone and is only printed; the digit that closes the free field is another
// one, over the 24 positions before it.
QString digito(const TbqTitulo& t) { return M11(numero(t), 9); }

QString campoLivre(const TbqTitulo& t) {
    const TbqCedente& ced = t.Cedente;
    // Either way the payee takes 7 positions: the code alone, or 6 of the code and its digit, as
    // "123456" and "7" give "1234567".
    const QString cedente = ced.Cedente7posicoes ? campo(ced.CodigoCedente, 7)
                                                 : campo(ced.CodigoCedente, 6) + campo(ced.DigitoCodigoCedente, 1);
    const QString n = numero(t);
    // For n = "14000000000000123" the part after the payee is "000" "1" "000" "4" "000000123". The
    // first two digits land at offsets 10 and 14, where the Caixa reading picks them up again; the
    // order must stay the same in both.
    const QString base = cedente + n.mid(2, 3) + n[0] + n.mid(5, 3) + n[1] + n.mid(8, 9);
    return base + M11(base, 9);
}

QString especie(TEspecieDocumento e) {
    switch (e) {
    case edApoliceSeguro: return QStringLiteral("AP");
    case edCheque: return QStringLiteral("CH");
    case edDuplicataMercantil: return QStringLiteral("DM");
    case edDuplicataMercantialIndicacao: return QStringLiteral("DMI");
    case edDuplicataRural: return QStringLiteral("DR");
    case edDuplicataServico: return QStringLiteral("DS");
    case edDuplicataServicoIndicacao: return QStringLiteral("DSI");
    case edFatura: return QStringLiteral("FAT");
    case edLetraCambio: return QStringLiteral("LC");
    case edMensalidadeEscolar: return QStringLiteral("ME");
    case edNotaCreditoComercial: return QStringLiteral("NCC");
    case edNotaCreditoExportacao: return QStringLiteral("NCE");
    case edNotaCreditoIndustrial: return QStringLiteral("NCI");
    case edNotaCreditoRural: return QStringLiteral("NCR");
    case edNotaDebito: return QStringLiteral("ND");
    case edNotaPromissoria: return QStringLiteral("NP");
    case edNotaPromissoriaRural: return QStringLiteral("NPR");
    case edNotaSeguro: return QStringLiteral("NS");
    case edParcelaConsorcio: return QStringLiteral("PC");
    case edRecibo: return QStringLiteral("RC");
    case edTriplicataMercantil: return QStringLiteral("TM");
    case edTriplicataServico: return QStringLiteral("TS");
    // A kind not listed prints as an empty text, and with this default a newly added kind goes
    // unnoticed by the compiler.
    default: return {};
    }
}

void formatar(const TbqTitulo& t, BoletoTexts& b) {
    const auto& c = conta(t);
    const TbqCedente& ced = t.Cedente;
    // The payee's digit is printed with both widths, even when the 7-position code leaves it out
    // of the free field.
    b.AgenciaCodigoCedente = campo(c.CodigoAgencia, 4) + u'/' + campo(ced.CodigoCedente, ced.Cedente7posicoes ? 7 : 6) +
                             u'-' + ced.DigitoCodigoCedente;
    b.NossoNumero = numero(t) + u'-' + digito(t);
    b.Carteira = campoEsquerdaBrancos(t.Carteira, 2);
    b.EspecieDocumento = especie(t.EspecieDocumento);
    b.UsoBanco = Aparar(c.UsoBanco);
}

} // namespace

const BankRules& TbqBanco104() {
    static constexpr BankRules classe =
        withLayouts(bankClass<"104", u"Caixa Econ. Federal">(CollectionFiles::Layouts, {
                        .GetCampoLivreCodigoBarra = campoLivre,
                        .CalcularDigitoNossoNumero = digito,
                        .FormatarBoleto = formatar,
                    }),
                    cnab::GerarRemessaCaixa, cnab::LerRetornoCaixa);
    return classe;
}

} // namespace praxo::boleto
