// The rules of one bank, known by its class name "TbqBanco" + three-digit code. Rules hold
// no data: each operation is a plain function of the title, and a bank that lacks an
// operation leaves it empty, which the dispatch reports with the caller's message.
#pragma once

#include "boleto/engine/model/LinhasRetorno.h"

#include <QString>
#include <QStringList>

namespace praxo::boleto {

class TbqTitulo;
class TbqCobranca;

// The five texts a boleto prints in its boxes for agency and payee code, nosso número,
// carteira, espécie do documento and uso do banco. A bank's FormatarBoleto rewrites only
// the ones it sets; the others keep the caller's value.
struct BoletoTexts {
    QString AgenciaCodigoCedente;
    QString NossoNumero;
    QString Carteira;
    QString EspecieDocumento;
    QString UsoBanco;
};

struct BankRules {
    const char* ClassName = nullptr;
    QString (*GetNomeBanco)() = nullptr;
    // The 25 characters at positions 20-44 of the barcode.
    QString (*GetCampoLivreCodigoBarra)(const TbqTitulo&) = nullptr;
    // The check digit of the title's NossoNumero (two characters for 021, "P" possible).
    QString (*CalcularDigitoNossoNumero)(const TbqTitulo&) = nullptr;
    void (*FormatarBoleto)(const TbqTitulo&, BoletoTexts&) = nullptr;
    // True when lines were written into the list and the file is to be saved.
    bool (*GerarRemessa)(TbqCobranca&, QStringList&) = nullptr;
    bool (*LerRetorno)(TbqCobranca&, const LinhasRetorno&) = nullptr;
};

} // namespace praxo::boleto
