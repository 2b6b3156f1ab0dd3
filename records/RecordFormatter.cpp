/*
 * Builds fixed-width records from a layout, the current row and the composed values, either as a
 * QString or as Windows-1252 bytes. bind resolves a layout's columns, slots and constant texts on
 * first use; compose then walks the fields in order and hands each content to place or placeAscii,
 * which write it through LineOut or ByteOut. A field comes out at exactly its length or misfit
 * throws, and ByteOut relies on this because it writes into a buffer sized beforehand. The work
 * buffers are members reused from field to field and record to record, so one formatter must not
 * serve two threads at once.
 */
#include "RecordFormatter.h"

#include "StoredText.h"

#include "platform/DatasetColumn.h"
#include "platform/Errors.h"
#include "platform/Field.h"
#include "platform/Windows1252.h"

#include <algorithm>
#include <cstring>

namespace praxo::records {

// The cache is keyed by the layout's address, so a layout must stay where it is, with the same
// fields, for as long as the formatter is used with it.
const RecordFormatter::Bound& RecordFormatter::bind(const RecordLayout& layout, const ComposedValues& values) {
    auto it = bound_.find(&layout);
    if (it != bound_.end()) {
        Bound& found = it->second;
        // Another values object, or one assigned to since, numbers its slots differently. Only the
        // slots are looked up again, as columns and constant texts do not depend on the values.
        // Clearing the values between titles keeps the id, so it costs no new lookup.
        if (found.values != values.Id()) {
            for (std::size_t i = 0; i < found.fields.size(); ++i)
                if (layout.fields[i].source.kind == SourceKind::Value)
                    found.fields[i].slot = values.Slot(found.fields[i].key);
            found.values = values.Id();
        }
        return found;
    }
    Bound bound;
    bound.values = values.Id();
    bound.fields.reserve(layout.fields.size());
    for (const FieldSpec& f : layout.fields) {
        BoundField b;
        switch (f.source.kind) {
        case SourceKind::Column: b.column = &row_->Column(QString::fromUtf8(f.source.name)); break;
        case SourceKind::Value:
            b.key = QString::fromUtf8(f.source.name);
            b.slot = values.Slot(b.key);
            break;
        case SourceKind::Blanks:
            b.fixed = QString(f.Length(), u' ');
            b.isFixed = true;
            break;
        case SourceKind::Zeros:
            b.fixed = QString(f.Length(), u'0');
            b.isFixed = true;
            break;
        case SourceKind::Literal:
            // Checked once: a literal that does not fit is a table error, not a data error.
            b.fixed = ApplyRules(QString::fromUtf8(f.source.name), f.rules, f.Length()).text;
            // misfit throws before the layout enters the cache, so a later use runs into the same
            // check again.
            if (b.fixed.size() != f.Length())
                misfit(layout, f, b.fixed, false);
            b.isFixed = true;
            break;
        case SourceKind::Line:
        case SourceKind::Choice:
            break;
        }
        // Encoded here once, so that writing a constant field as bytes is a plain copy.
        if (b.isFixed)
            b.fixedBytes = toWindows1252(b.fixed);
        bound.length += std::max(0, f.Length());  // what the field writes when it fits
        bound.fields.push_back(std::move(b));
    }
    return bound_.emplace(&layout, std::move(bound)).first->second;
}

// Does not return: the callers count on the throw to keep a field of the wrong size out of the
// record. lostDigits is tested first because the value shown then is the source text, while the
// other two messages are chosen by the value's own size.
void RecordFormatter::misfit(const RecordLayout& layout, const FieldSpec& field, const QString& value,
                             bool lostDigits) const {
    const QString subject = layout.perTitle ? row_->TitlePrefix() : QString();
    const QString place = QStringLiteral("o campo %1 (posições %2 a %3 do %4)")
                              .arg(QString::fromUtf8(field.source.name))
                              .arg(field.start)
                              .arg(field.end)
                              .arg(layout.name);
    QString text;
    if (lostDigits)
        text = QStringLiteral("%1%2 recebeu \"%3\", um número que não cabe em %4 posições.");
    else if (value.size() > field.Length())
        text = QStringLiteral("%1%2 recebeu \"%3\", que passa de %4 posições.");
    else
        text = QStringLiteral("%1%2 recebeu \"%3\", que não preenche as %4 posições.");
    throw Error(text.arg(subject, place, value).arg(field.Length()) +
                QStringLiteral("\nO arquivo de remessa não foi gerado."));
}

namespace {

// A control character in a stored text (a name typed as "ACME\r\n1...") would end the
// record inside a field: every one goes out as a blank, the field keeping its width.
inline bool isControl(char16_t c) { return c < 0x20 || c == 0x7F; }

void blankControls(char* at, qsizetype n) {
    for (qsizetype i = 0; i < n; ++i)
        if (isControl(static_cast<unsigned char>(at[i])))
            at[i] = ' ';
}

// A character outside the Basic Multilingual Plane (an emoji in a customer's name) is two
// UTF-16 units but one character, as the database counts it, and no single-byte code page
// holds it: it takes one position, as "?", like every other character the file cannot hold.
bool hasSurrogates(QStringView text) {
    for (QChar c : text)
        if (c.isSurrogate())
            return true;
    return false;
}

QString onePositionPerCharacter(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!c.isSurrogate()) {
            out.append(c);
            continue;
        }
        out.append(u'?');
        // A pair gives one "?" and a lone surrogate one as well: "A", an emoji and "B" are 4 units
        // and come out as the 3 characters "A?B".
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
    }
    return out;
}

// A content that already fits its field with at most one padding rule to the field's length
// goes out as it is, with no copy to apply the rules on.
bool fitsAsIs(qsizetype size, const Rules& rules, int length, char16_t& pad, bool& padFirst) {
    if (size > length)
        return false;
    // With no rule nothing would fill the gap, so a shorter content is refused here and ends in
    // misfit.
    if (rules.Count() == 0) {
        pad = 0;
        return size == length;
    }
    // A padding width other than the field's, such as 4 in a field of 6, would not fill it, so
    // that case takes the full path.
    if (rules.Count() != 1 || (rules[0].width > 0 && rules[0].width != length))
        return false;
    if (rules[0].rule == Rule::PadZeros) {
        pad = u'0';
        padFirst = true;
        return true;
    }
    if (rules[0].rule == Rule::PadBlanks) {
        pad = u' ';
        padFirst = false;
        return true;
    }
    return false;
}

// Where Format puts a line: a QString.
struct LineOut {
    static constexpr bool kBytes = false;
    QString& line;
    void fixed(const QString& text, const QByteArray&) { line.append(text); }
    void text(QStringView text) {
        const qsizetype from = line.size();
        line.append(text);
        for (qsizetype i = from; i < line.size(); ++i)
            if (isControl(line.at(i).unicode()))
                line[i] = u' ';
    }
    void pad(char16_t c, qsizetype n) { line.resize(line.size() + n, QChar(c)); }
};

// Where FormatBytes puts a line: bytes of Windows-1252 in a buffer sized for the record, as
// every field comes out at exactly its length.
struct ByteOut {
    static constexpr bool kBytes = true;
    char* at;
    void fixed(const QString&, const QByteArray& bytes) {
        std::memcpy(at, bytes.constData(), std::size_t(bytes.size()));
        at += bytes.size();
    }
    void text(QStringView text) {
        const char16_t* src = text.utf16();
        const qsizetype n = text.size();
        // The OR of all units stays below 0x80 only when every unit does, so one test after the
        // loop tells whether plain narrowing is enough. Both branches write one byte per unit,
        // which is why surrogate pairs must be reduced before this point.
        char16_t high = 0;
        for (qsizetype i = 0; i < n; ++i)
            high |= src[i];
        if (high < 0x80)
            for (qsizetype i = 0; i < n; ++i)
                at[i] = char(src[i]);
        else
            for (qsizetype i = 0; i < n; ++i)
                at[i] = windows1252Byte(src[i]);
        blankControls(at, n);
        at += n;
    }
    void ascii(QByteArrayView bytes) {
        if (!bytes.isEmpty()) {  // an empty view may hold no pointer at all
            std::memcpy(at, bytes.data(), std::size_t(bytes.size()));
            blankControls(at, bytes.size());
        }
        at += bytes.size();
    }
    void pad(char16_t c, qsizetype n) {
        std::memset(at, char(c), std::size_t(n));
        at += n;
    }
};

// A content that fits its field with at most one padding rule goes out as it is (`put`),
// padded on the rule's side; false when it needs the rules applied.
template <typename Out, typename Put>
bool putAsIs(qsizetype size, const Rules& rules, int length, Out& out, Put&& put) {
    char16_t padding = 0;
    bool padFirst = false;
    if (!fitsAsIs(size, rules, length, padding, padFirst))
        return false;
    const qsizetype missing = length - size;
    // Zeros go before the content and blanks after it: "150" under PadZeros in 10 positions writes
    // seven '0' and then the three digits.
    if (padFirst && missing > 0)
        out.pad(padding, missing);
    put();
    if (!padFirst && missing > 0)
        out.pad(padding, missing);
    return true;
}

} // namespace

// Tries the content as it stands first; otherwise applies the rules on work_ and checks the result
// before anything is written. Surrogates are replaced ahead of both, since the length tests count
// units as positions.
template <typename Out>
void RecordFormatter::place(const RecordLayout& layout, const FieldSpec& f, const BoundField& b,
                            const ComposedValues& values, const QString& line, QStringView content, Out& out) {
    const int length = f.Length();
    QString single;
    if (hasSurrogates(content)) {
        single = onePositionPerCharacter(content);
        content = single;
    }
    if (putAsIs(content.size(), f.rules, length, out, [&] { out.text(content); }))
        return;
    // placeStored decodes into work_ itself, and then the content is already in place.
    if (content.data() != work_.constData() || content.size() != work_.size()) {
        work_.resize(content.size());
        std::copy(content.begin(), content.end(), work_.begin());
    }
    // A number cut to its field would still have the right length: "1234567" under FormatN then
    // Cut in 5 positions becomes "12345", and only the returned flag shows the loss. A text field
    // may lose its tail this way without an error. work_ holds the cut text by now, so the message
    // reads the source again.
    if (f.rules.Count() > 0 && ApplyRulesInPlace(work_, f.rules, length) && f.rules.IsNumber())
        misfit(layout, f, sourceText(f, b, values, line), true);
    if (work_.size() != length)
        misfit(layout, f, work_, false);
    out.text(QStringView(work_));
}

// The byte counterpart of place, for column contents only, as its message reads b.column. One byte
// is one position here, so no surrogate step is needed.
template <typename Out>
void RecordFormatter::placeAscii(const RecordLayout& layout, const FieldSpec& f, const BoundField& b,
                                 QByteArrayView content, Out& out) {
    const int length = f.Length();
    if (putAsIs(content.size(), f.rules, length, out, [&] { out.ascii(content); }))
        return;
    // The rules rewrite their buffer, so they get a copy and the column's stored bytes stay
    // untouched.
    ascii_.resize(content.size());
    if (!content.isEmpty())
        std::memcpy(ascii_.data(), content.data(), std::size_t(content.size()));
    if (f.rules.Count() > 0 && ApplyRulesInPlace(ascii_, f.rules, length) && f.rules.IsNumber())
        misfit(layout, f, TrimControl(b.column->AsString()), true);
    if (ascii_.size() != length)
        misfit(layout, f, QString::fromLatin1(ascii_), false);
    out.ascii(ascii_);
}

// Writes a column straight from its stored cell, without going through the row's text. Each false
// is returned before anything reaches out, so the caller can still place the same field from the
// row's text without writing it twice.
template <typename Out>
bool RecordFormatter::placeStored(const RecordLayout& layout, const FieldSpec& f, const BoundField& b,
                                  const ComposedValues& values, const QString& line, Out& out) {
    std::size_t row = 0;
    const DatasetColumn* cell = b.column->StoredCell(row);
    if (!cell)
        return false;
    qsizetype size = 0;
    switch (cell->StorageKind()) {
    case DatasetColumn::Kind::Text: {
        const QByteArrayView utf8 = cell->Utf8At(row);
        if (IsAscii(utf8)) {
            placeAscii(layout, f, b, utf8, out);
            return true;
        }
        if (!DecodeUtf8(utf8, work_))
            return false;
        place(layout, f, b, values, line, QStringView(work_), out);
        return true;
    }
    case DatasetColumn::Kind::Double:
        // A null cell skips the conversion and leaves size at 0, an empty content that PadZeros in
        // 5 positions turns into "00000". A negative answer from WholeDigits leaves the value to
        // the row's text.
        if (!cell->IsNull(row) && (size = WholeDigits(cell->DoubleAt(row), digits_)) < 0)
            return false;
        break;
    case DatasetColumn::Kind::Int:
    case DatasetColumn::Kind::Int64:
        if (!cell->IsNull(row))
            size = IntegerDigits(cell->IntAt(row), digits_);
        break;
    default: return false;
    }
    placeAscii(layout, f, b, QByteArrayView(digits_, size), out);
    return true;
}

// bound.fields runs parallel to layout.fields, so one index serves both. Fields are written in the
// layout's order, with no positioning by their start.
template <typename Out>
void RecordFormatter::compose(const RecordLayout& layout, const Bound& bound, const ComposedValues& values,
                              const QString& line, Out& out) {
    for (std::size_t i = 0; i < layout.fields.size(); ++i) {
        const BoundField& b = bound.fields[i];
        if (b.isFixed) {
            out.fixed(b.fixed, b.fixedBytes);
            continue;
        }
        const FieldSpec& f = layout.fields[i];
        switch (f.source.kind) {
        case SourceKind::Column:
            // The bytes take a stored value as it is; the QString line reads the row's text.
            if constexpr (Out::kBytes)
                if (placeStored(layout, f, b, values, line, out))
                    break;
            // Also reached for bytes when placeStored declined the cell.
            place(layout, f, b, values, line, row_->Text(*b.column), out);
            break;
        case SourceKind::Value: {
            // A name with no value set counts as empty content: a padding rule fills the field,
            // and without one misfit throws.
            const QString* v = values.At(b.slot);
            place(layout, f, b, values, line, v ? QStringView(*v) : QStringView(), out);
            break;
        }
        case SourceKind::Line: place(layout, f, b, values, line, line, out); break;
        case SourceKind::Choice: {
            // Kept in a local because place takes only a view of the text.
            const QString chosen = f.source.function(*row_);
            place(layout, f, b, values, line, chosen, out);
            break;
        }
        default: place(layout, f, b, values, line, QStringView(), out); break;
        }
    }
}

// Returns the formatter's own line_, which the next Format overwrites; a caller that keeps the
// record must copy it. After a throw line_ may hold part of a record, which the next call
// discards.
const QString& RecordFormatter::Format(const RecordLayout& layout, const ComposedValues& values, const QString& line) {
    const Bound& bound = bind(layout, values);
    line_.resize(0);
    line_.reserve(bound.length);
    LineOut out{line_};
    compose(layout, bound, values, line, out);
    return line_;
}

// The view points into bytes_ and holds until the next FormatBytes call.
QByteArrayView RecordFormatter::FormatBytes(const RecordLayout& layout, const ComposedValues& values,
                                            const QString& line) {
    const Bound& bound = bind(layout, values);
    bytes_.resize(bound.length);
    ByteOut out{bytes_.data()};
    compose(layout, bound, values, line, out);
    // Every field must have advanced the pointer by its length, ending exactly at the end of the
    // buffer.
    Q_ASSERT(out.at == bytes_.data() + bytes_.size());
    return bytes_;
}

// Gives the content as it was before the rules ran, for the message about lost digits. It goes
// back to the source because work_ has been rewritten by then.
QString RecordFormatter::sourceText(const FieldSpec& f, const BoundField& b, const ComposedValues& values,
                                    const QString& line) const {
    switch (f.source.kind) {
    case SourceKind::Column: return TrimControl(b.column->AsString());
    case SourceKind::Line: return line;
    case SourceKind::Value: return TrimControl(values.value(b.key));
    case SourceKind::Choice: return TrimControl(f.source.function(*row_));
    default: return b.fixed;
    }
}

} // namespace praxo::records
