// The title a scanned boleto stands for: the 44-digit barcode or the 47-digit typeable line
// finds it by the line it was issued with, else by the nosso número its bank's free field
// carries, read by that bank's layout and compared as the bank put it there (whole, or the
// part a bank's layout keeps). A code that fits two titles names neither.
#pragma once

#include <QString>
#include <QVariant>

namespace praxo {

class Session;

namespace liquidacao {

struct TituloPorCodigo {
    bool codigo = false;  // the text has the shape of a barcode or a line (44 or 47 digits)
    QString chave;        // the title's key when one was found
    QString erro;         // why the code names no title
};

// `filtro` is the screen's company and local condition on praxo_fin.titulo_receber, over the
// parameters :empresa and :local.
TituloPorCodigo AchaTituloPorCodigo(Session& session, const QString& texto, const QString& filtro, const QVariant& empresa,
                                    const QVariant& local);

} // namespace liquidacao
} // namespace praxo
