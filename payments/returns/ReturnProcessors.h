// The payment-return processors by export name: each reads the file named in the form's
// Edit2 into its Q_Retorno, using the look-ups given. ProcessarRetorno runs one the way the
// exports do: an error leaves no half-filled row and b_processa disabled, then goes on up.
#pragma once

#include <QString>
#include <QStringList>

namespace praxo::pagamento {

class ReturnLookups;
class ReturnRun;
class TF_Processar_Retorno;

using ProcessadorRetorno = void (*)(ReturnRun&);

// The processor of an export name; null for any other name.
ProcessadorRetorno FindReturnProcessor(const QString& exportName);
QStringList ReturnProcessorNames();

// `blockBytes`: how much of the file each read takes.
void ProcessarRetorno(const QString& exportName, TF_Processar_Retorno& form, ReturnLookups& lookups,
                      qsizetype blockBytes = 1 << 20);

// The processors of the banks with their own layouts.
void ProcessarRetornoUnibanco(ReturnRun& run);
void ProcessarRetornoBradesco(ReturnRun& run);  // PAGFOR, 500 columns
void ProcessarRetornoSafra(ReturnRun& run);

} // namespace praxo::pagamento
