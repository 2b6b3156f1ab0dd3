// The lines of a return file as the bank readers walk them: by number, each decoded when it
// is read. A file is mapped (or read) once and its lines are views on its bytes, so a return
// of any length is held once, as bytes, never as a list of texts beside them.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <memory>

namespace praxo {
class BankFileLines;
}

namespace praxo::boleto {

class LinhasRetorno {
public:
    LinhasRetorno() = default;
    // Lines already in memory (a return built by the engine itself, or a test's).
    LinhasRetorno(QStringList linhas);  // NOLINT: a list of lines is lines of a return
    LinhasRetorno(std::initializer_list<QString> linhas);
    // The lines of the file as CarregarLinhas gives them: a byte-order mark decides the
    // encoding, else Windows-1252; empty lines at the end are dropped.
    static LinhasRetorno DoArquivo(const QString& caminho);

    qsizetype size() const { return arquivo_ ? tamanho_ : texto_.size(); }
    bool isEmpty() const { return size() == 0; }
    QString operator[](qsizetype i) const;
    QString first() const { return (*this)[0]; }
    // Where the line's first NUL is, in characters from 0; -1 when it has none. Looks at the
    // bytes: a line is decoded only to count the characters before a NUL of a UTF-8 file.
    qsizetype ColunaDoNulo(qsizetype i) const;

private:
    // The line's bytes, without the byte-order mark (a file's lines only).
    QByteArrayView bytes(qsizetype i) const;

    QStringList texto_;
    std::shared_ptr<const BankFileLines> arquivo_;
    bool utf8_ = false;
    qsizetype tamanho_ = 0;
};

} // namespace praxo::boleto
