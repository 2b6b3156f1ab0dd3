/*
 * Maps each export name to the function that reads that bank's return, and runs it. The CNAB 240
 * banks share one reader, Processar, and differ only in the constant description it is given;
 * Unibanco, Bradesco's PAGFOR and Safra have functions of their own. ProcessarRetorno finds the
 * function, builds the run that ties form and look-ups together, and on any exception restores the
 * form before passing the exception on.
 */
#include "ReturnProcessors.h"

#include "Cnab240Return.h"
#include "ReturnRun.h"

#include "platform/Errors.h"

namespace praxo::pagamento {
namespace {

using namespace cnab240;

// The six CNAB 240 banks, as the reader's descriptions. Real's and HSBC's answers may carry
// no date of their own: a payment there is dated by the date asked.
constexpr Banco kGenerico{"ProcessarRetornoCNAB240", TextoBusca::Prg8027, Cabecalho::NoLaco, RegraJ52::Movimento,
                          RegraChave::Digitos, true, false, &FebrabanReturnCodes, RegraDataPaga::Conferir,
                          RegraTipo::Pagamentos, 356, &Generico};
// Differs from the generic description, beyond its name, in the J52 rule and the key rule: with
// Extrai a reference without digits becomes key 0 and is looked up, where Digitos refuses it.
constexpr Banco kBradesco240{"ProcessarRetornoBradescoCNAB240", TextoBusca::Prg8027, Cabecalho::NoLaco,
                             RegraJ52::Complemento, RegraChave::Extrai, true, false, &FebrabanReturnCodes,
                             RegraDataPaga::Conferir, RegraTipo::Pagamentos, 356, &Generico};
// Inteira refuses a reference with anything but digits in it, so no key is picked out of mixed
// text.
constexpr Banco kHsbc{"ProcessarRetornoHSBC", TextoBusca::Prg7328, Cabecalho::Hsbc, RegraJ52::Nenhuma,
                      RegraChave::Inteira, false, true, &FebrabanReturnCodes, RegraDataPaga::DataPedida,
                      RegraTipo::Hsbc, 0, &Hsbc};
// The one description here that reads codes by a table other than FEBRABAN's; with that one, the
// same code could refuse a payment that this bank has only rescheduled.
constexpr Banco kItau{"ProcessarRetornoItau", TextoBusca::Prg7327, Cabecalho::Ignorado, RegraJ52::Nenhuma,
                      RegraChave::Inteira, false, false, &ItauReturnCodes, RegraDataPaga::Conferir,
                      RegraTipo::PorCodigos, 341, &Itau};
constexpr Banco kReal{"ProcessarRetornoREAL", TextoBusca::Prg7967, Cabecalho::Ignorado, RegraJ52::Nenhuma,
                      RegraChave::Inteira, false, false, &FebrabanReturnCodes, RegraDataPaga::DataPedida,
                      RegraTipo::Pagamentos, 356, &Generico};
// Keeps the Digitos key rule and the Movimento J52 rule of the generic description, but has its
// own header rule, row type rule and statements.
constexpr Banco kSantander{"ProcessarRetornoSantander", TextoBusca::Santander, Cabecalho::Santander, RegraJ52::Movimento,
                           RegraChave::Digitos, false, false, &FebrabanReturnCodes, RegraDataPaga::Conferir,
                           RegraTipo::Codigo00, 0, &Santander};

// Taking the description as a template argument gives each bank a plain function of the
// ProcessadorRetorno type, which the table below can hold. The argument must be an object with
// static storage, as the constants above are.
template <const Banco& B>
void cnab240(ReturnRun& run) {
    Processar(B, run);
}

struct Registro {
    const char* exportacao;
    ProcessadorRetorno processador;
};

// Two names may share a processor, as the first two do. Bradesco has two entries because its CNAB
// 240 and PAGFOR files are read by different code. ReturnProcessorNames gives the names in this
// order.
constexpr Registro kRegistro[] = {
    {"ex_processar_retorno_cnab240", &cnab240<kGenerico>},
    {"ex_processar_retorno_brasil", &cnab240<kGenerico>},
    {"ex_processar_retorno_bradescocnab240", &cnab240<kBradesco240>},
    {"ex_processar_retorno_unibanco", &ProcessarRetornoUnibanco},
    {"ex_processar_retorno_hsbc", &cnab240<kHsbc>},
    {"ex_processar_retorno_itau", &cnab240<kItau>},
    {"ex_processar_retorno_real", &cnab240<kReal>},
    {"ex_processar_retorno_santander", &cnab240<kSantander>},
    {"ex_processar_retorno_bradesco", &ProcessarRetornoBradesco},
    {"ex_processar_retorno_safra", &ProcessarRetornoSafra},
};

} // namespace

// The match is exact, case included, and the caller must test for null before calling the result.
ProcessadorRetorno FindReturnProcessor(const QString& exportName) {
    for (const Registro& r : kRegistro)
        if (exportName == QLatin1String(r.exportacao))
            return r.processador;
    return nullptr;
}

QStringList ReturnProcessorNames() {
    QStringList names;
    for (const Registro& r : kRegistro)
        names << QString::fromLatin1(r.exportacao);
    return names;
}

void ProcessarRetorno(const QString& exportName, TF_Processar_Retorno& form, ReturnLookups& lookups,
                      qsizetype blockBytes) {
    // Looked up before the run exists, so an unknown name raises with the form untouched.
    const ProcessadorRetorno processador = FindReturnProcessor(exportName);
    if (!processador)
        throw Error(QStringLiteral("O processador de retorno \"%1\" não existe.").arg(exportName));
    // Declared outside the try, so that the handler can still reach it.
    ReturnRun run(form, lookups, blockBytes);
    try {
        processador(run);
    } catch (...) {
        // Takes in the Abort of a refused remittance as well as real errors; the bare throw passes
        // on the same exception with its type kept.
        run.Fail();
        throw;
    }
}

} // namespace praxo::pagamento
