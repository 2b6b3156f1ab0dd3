/*
 * Serves the lines of a return by number from one of two stores: a list of decoded texts, or a
 * file's raw bytes decoded at each access. DoArquivo picks the store by looking at the first
 * line's byte-order mark, and the reading methods then branch on whether arquivo_ is set. Both
 * byte-based readers go through bytes(), so decoding and the NUL search count from the same first
 * character.
 */
#include "LinhasRetorno.h"

#include "TbqCobranca.h"

#include "platform/BankFile.h"
#include "platform/InputFile.h"
#include "platform/Windows1252.h"

namespace praxo::boleto {

LinhasRetorno::LinhasRetorno(QStringList linhas) : texto_(std::move(linhas)) {}

LinhasRetorno::LinhasRetorno(std::initializer_list<QString> linhas) : texto_(linhas) {}

LinhasRetorno LinhasRetorno::DoArquivo(const QString& caminho) {
    auto arquivo = std::make_shared<BankFileLines>(ReadBankFileLines(caminho));
    LinhasRetorno out;
    const QByteArrayView primeira = arquivo->isEmpty() ? QByteArrayView() : arquivo->Line(0);
    // UTF-16 breaks its lines inside its two-byte characters: such a file is decoded whole.
    if (primeira.startsWith("\xFF\xFE") || primeira.startsWith("\xFE\xFF")) {
        // arquivo_ stays null here, which sends every later access to texto_.
        out.texto_ = CarregarLinhas(ReadInputFile(caminho));
        return out;
    }
    out.utf8_ = primeira.startsWith("\xEF\xBB\xBF");
    out.tamanho_ = arquivo->size();
    // A first line holding just the 3-byte mark counts as empty, so a file of nothing else ends
    // with tamanho_ 0.
    const auto vazia = [&](qsizetype i) { return arquivo->Line(i).size() == (i == 0 && out.utf8_ ? 3 : 0); };
    while (out.tamanho_ > 0 && vazia(out.tamanho_ - 1))
        --out.tamanho_;
    out.arquivo_ = std::move(arquivo);
    return out;
}

QByteArrayView LinhasRetorno::bytes(qsizetype i) const {
    const QByteArrayView linha = arquivo_->Line(i);
    return i == 0 && utf8_ ? linha.sliced(3) : linha;
}

QString LinhasRetorno::operator[](qsizetype i) const {
    if (!arquivo_)
        return texto_.at(i);
    const QByteArrayView linha = bytes(i);
    if (utf8_)
        return QString::fromUtf8(linha);
    // fromRawData copies nothing: the array is valid only while arquivo_ keeps the bytes alive.
    return fromWindows1252(QByteArray::fromRawData(linha.data(), linha.size()));
}

qsizetype LinhasRetorno::ColunaDoNulo(qsizetype i) const {
    if (!arquivo_)
        return texto_.at(i).indexOf(QChar(0));
    const QByteArrayView linha = bytes(i);
    const qsizetype nulo = linha.indexOf('\0');
    // Windows-1252 has a byte a character; in UTF-8 a NUL byte is a character of its own.
    return nulo < 0 || !utf8_ ? nulo : QString::fromUtf8(linha.first(nulo)).size();
}

} // namespace praxo::boleto
