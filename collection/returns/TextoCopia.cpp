#include "TextoCopia.h"

#include "database/Params.h"
#include "platform/DatasetColumn.h"
#include "platform/Field.h"
#include "platform/PlainText.h"

#include <QDate>
#include <QString>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace praxo {

namespace {

// Digits appended straight to the batch (a batch writes tens of values a line).
void poeNumero(QByteArray& saida, std::integral auto valor) { saida.append(Digits(valor).Bytes()); }

void poeNumero(QByteArray& saida, double valor) {
    // Fixed notation, as a statement's parameter gives it: the shortest digits that read
    // back as the same number.
    char texto[400];
    const auto fim = std::to_chars(texto, texto + sizeof texto, valor, std::chars_format::fixed);
    saida.append(texto, fim.ptr - texto);
}

// A date of four-digit years as yyyy-mm-dd; false for any other.
bool poeData(QByteArray& saida, const QDate& d) {
    const int ano = d.year(), mes = d.month(), dia = d.day();
    if (ano < 1 || ano > 9999)
        return false;
    const char texto[10] = {char('0' + ano / 1000), char('0' + ano / 100 % 10), char('0' + ano / 10 % 10),
                            char('0' + ano % 10),   '-', char('0' + mes / 10), char('0' + mes % 10), '-',
                            char('0' + dia / 10),   char('0' + dia % 10)};
    saida.append(texto, 10);
    return true;
}

bool especial(char c) { return c == '\\' || c == '\t' || c == '\n' || c == '\r'; }

void poeTexto(QByteArray& saida, QByteArrayView texto) {
    // Most texts hold no character COPY reads specially: they go in whole.
    if (std::none_of(texto.begin(), texto.end(), especial)) {
        saida.append(texto);
        return;
    }
    for (char c : texto) {
        switch (c) {
        case '\\': saida += "\\\\"; break;
        case '\t': saida += "\\t"; break;
        case '\n': saida += "\\n"; break;
        case '\r': saida += "\\r"; break;
        default: saida += c; break;
        }
    }
}

} // namespace

QVariant ValorParaGravar(const Field& f) {
    if (f.IsNull())
        return {};
    switch (f.DataType()) {
    case FieldType::LargeInt: return QVariant(qlonglong(f.AsLargeInt()));
    case FieldType::Integer: return QVariant(f.AsInteger());
    case FieldType::Float: return QVariant(f.AsFloat());
    case FieldType::Date: return QVariant(f.AsDate());
    default: return QVariant(f.AsString());
    }
}

void PoeValorCopia(QByteArray& saida, const QVariant& valor) {
    if (!valor.isValid() || valor.isNull()) {
        saida += "\\N";
        return;
    }
    switch (valor.typeId()) {
    case QMetaType::Int: poeNumero(saida, valor.toInt()); return;
    case QMetaType::LongLong: poeNumero(saida, valor.toLongLong()); return;
    case QMetaType::Double:
        if (const double d = valor.toDouble(); std::isfinite(d)) {
            poeNumero(saida, d);
            return;
        }
        break;
    case QMetaType::QDate:
        if (poeData(saida, valor.toDate()))
            return;
        break;
    default: break;
    }
    poeTexto(saida, valor.typeId() == QMetaType::QString ? valor.toString().toUtf8() : EncodeParam(valor).bytes);
}

void PoeCampoCopia(QByteArray& saida, const Field& f) {
    // The cell as it is kept, for the kinds a field of its type keeps; anything else (a
    // column of variants, a date outside four-digit years, a text beyond ASCII) goes through
    // the value, as a statement would bind it.
    std::size_t linha = 0;
    if (const DatasetColumn* c = f.StoredCell(linha)) {
        using Kind = DatasetColumn::Kind;
        if (c->IsNull(linha)) {
            saida += "\\N";
            return;
        }
        switch (f.DataType()) {
        case FieldType::LargeInt:
            if (c->StorageKind() == Kind::Int64 || c->StorageKind() == Kind::Int) {
                poeNumero(saida, qlonglong(c->IntAt(linha)));
                return;
            }
            break;
        case FieldType::Integer:
            if (c->StorageKind() == Kind::Int) {
                poeNumero(saida, int(c->IntAt(linha)));
                return;
            }
            break;
        case FieldType::Float:
            if (c->StorageKind() == Kind::Double && std::isfinite(c->DoubleAt(linha))) {
                poeNumero(saida, c->DoubleAt(linha));
                return;
            }
            break;
        case FieldType::Date:
            if (c->StorageKind() == Kind::Day && poeData(saida, QDate::fromJulianDay(c->IntAt(linha))))
                return;
            break;
        case FieldType::String:
        case FieldType::Memo:
            if (c->StorageKind() == Kind::Text) {
                // An empty text and a null string both write nothing, as their value does.
                if (const QByteArrayView texto = c->Utf8At(linha); IsPlainAscii(texto)) {
                    poeTexto(saida, texto);
                    return;
                }
            }
            break;
        default: break;
        }
    }
    PoeValorCopia(saida, ValorParaGravar(f));
}

std::vector<QVariant> ValoresDaCopia(QByteArrayView linha) {
    std::vector<QVariant> valores;
    qsizetype inicio = 0;
    for (;;) {
        qsizetype fim = inicio;
        while (fim < linha.size() && linha[fim] != '\t')
            ++fim;
        const QByteArrayView campo = linha.sliced(inicio, fim - inicio);
        if (campo == QByteArrayView("\\N")) {
            valores.emplace_back();
        } else {
            QByteArray texto;
            texto.reserve(campo.size());
            for (qsizetype i = 0; i < campo.size(); ++i) {
                char c = campo[i];
                if (c == '\\' && i + 1 < campo.size()) {
                    switch (campo[++i]) {
                    case 't': c = '\t'; break;
                    case 'n': c = '\n'; break;
                    case 'r': c = '\r'; break;
                    default: c = campo[i]; break;
                    }
                }
                texto += c;
            }
            valores.emplace_back(QString::fromUtf8(texto));
        }
        if (fim >= linha.size())
            break;
        inicio = fim + 1;
    }
    return valores;
}

} // namespace praxo
