// What an output writes line by line for a return of any length: the bytes gather in memory
// and go to a scratch file a block at a time, so that memory stays flat in the file's length;
// they go out whole, in order, once the lines are done.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QTemporaryFile>

#include <cstdio>

namespace praxo::host {

// The bytes as they are, to an output of the command.
void EscreveBytes(std::FILE* saida, QByteArrayView bytes);

// The line as printf would write it, appended to `out`. A line that fits a buffer on the
// stack is formatted once; a longer one is formatted again to its length.
[[gnu::format(printf, 2, 3)]] void AcrescentaFormatado(QByteArray& out, const char* format, ...);

// A column of a table's row, padded as its heading's: a positive width aligns it to the right,
// a negative one to the left, counted in the units of the heading's text (`unidades`, the
// text's length in them); a longer text is never cut. A blank follows it.
void AcrescentaColuna(QByteArray& linha, QByteArrayView texto, qsizetype unidades, int largura);

class LinhasAparte {
public:
    // `doQue` names the output in a failure's message ("da tabela do retorno").
    explicit LinhasAparte(QString doQue);
    LinhasAparte(const LinhasAparte&) = delete;
    LinhasAparte& operator=(const LinhasAparte&) = delete;

    // Where the next line's bytes go.
    QByteArray& Bytes() { return escrito_; }
    // Called after each line: a full block goes to the scratch file.
    void Guarda();
    // Everything written, in order, to `saida`; nothing is kept after.
    void Despeja(std::FILE* saida);

private:
    void paraArquivo();

    QString doQue_;
    QByteArray escrito_;   // the bytes written, not yet kept aside
    QTemporaryFile aparte_;
};

} // namespace praxo::host
