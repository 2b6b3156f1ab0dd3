// Where the web-service operations report line by line when the caller has a log control:
// coloured lines (red errors, green successes). The screens bind a rich-text box to it;
// praxo-host and the tests keep the lines.
#pragma once

#include <QString>

#include <utility>
#include <vector>

namespace praxo {

enum class CorLog { Preto, Vermelho, Verde };

class LogPlugBoleto {
public:
    virtual ~LogPlugBoleto() = default;
    // One or more lines (separated by line breaks) in one colour; bold unless black.
    virtual void Adiciona(const QString& texto, CorLog cor) = 0;
};

// Appends the text to the log when there is one.
inline void adicionaLinhaLog(LogPlugBoleto* log, const QString& texto, CorLog cor) {
    if (log)
        log->Adiciona(texto, cor);
}

} // namespace praxo
