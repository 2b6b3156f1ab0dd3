#include "RecordFormatter.h"

#include "platform/Errors.h"
#include "platform/Field.h"
#include "platform/Windows1252.h"

namespace praxo::records {

const RecordFormatter::Bound& RecordFormatter::bind(const RecordLayout& layout, const ComposedValues& values) {
    auto it = bound_.find(&layout);
    if (it != bound_.end()) {
        Bound& found = it->second;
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
            if (b.fixed.size() != f.Length())
                misfit(layout, f, b.fixed, false);
            b.isFixed = true;
            break;
        case SourceKind::Line:
        case SourceKind::Choice:
            break;
        }
        if (b.isFixed)
            b.fixedBytes = toWindows1252(b.fixed);
        bound.fields.push_back(std::move(b));
    }
    return bound_.emplace(&layout, std::move(bound)).first->second;
}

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

// A content that already fits its field with at most one padding rule to the field's length
// goes out as it is, with no copy to apply the rules on.
bool fitsAsIs(QStringView content, const Rules& rules, int length, char16_t& pad, bool& padFirst) {
    if (content.size() > length)
        return false;
    if (rules.Count() == 0) {
        pad = 0;
        return content.size() == length;
    }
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

} // namespace

template <typename Fixed, typename Text, typename Pad>
void RecordFormatter::compose(const RecordLayout& layout, const ComposedValues& values, const QString& line,
                              Fixed&& fixed, Text&& text, Pad&& pad) {
    const Bound& bound = bind(layout, values);
    for (std::size_t i = 0; i < layout.fields.size(); ++i) {
        const BoundField& b = bound.fields[i];
        if (b.isFixed) {
            fixed(b);
            continue;
        }
        const FieldSpec& f = layout.fields[i];
        const int length = f.Length();
        if (f.source.kind == SourceKind::Column || f.source.kind == SourceKind::Value) {
            QStringView content;
            if (f.source.kind == SourceKind::Column)
                content = row_->Text(*b.column);
            else if (const QString* v = values.At(b.slot))
                content = *v;
            char16_t padding = 0;
            bool padFirst = false;
            if (fitsAsIs(content, f.rules, length, padding, padFirst)) {
                const qsizetype missing = length - content.size();
                if (padFirst && missing > 0)
                    pad(padding, missing);
                text(content);
                if (!padFirst && missing > 0)
                    pad(padding, missing);
                continue;
            }
        }
        work_.resize(0);
        switch (f.source.kind) {
        case SourceKind::Column: work_.append(row_->Text(*b.column)); break;
        case SourceKind::Line: work_.append(line); break;
        case SourceKind::Value:
            if (const QString* v = values.At(b.slot))
                work_.append(*v);
            break;
        case SourceKind::Choice: work_.append(f.source.function(*row_)); break;
        default: break;
        }
        if (f.rules.Count() > 0 && ApplyRulesInPlace(work_, f.rules, length) && f.rules.IsNumber())
            misfit(layout, f, sourceText(f, b, values, line), true);
        if (work_.size() != length)
            misfit(layout, f, work_, false);
        text(QStringView(work_));
    }
}

const QString& RecordFormatter::Format(const RecordLayout& layout, const ComposedValues& values, const QString& line) {
    line_.resize(0);
    line_.reserve(layout.length);
    compose(
        layout, values, line, [this](const BoundField& b) { line_.append(b.fixed); },
        [this](QStringView text) { line_.append(text); },
        [this](char16_t c, qsizetype n) { line_.resize(line_.size() + n, QChar(c)); });
    return line_;
}

QByteArrayView RecordFormatter::FormatBytes(const RecordLayout& layout, const ComposedValues& values,
                                            const QString& line) {
    bytes_.resize(0);
    bytes_.reserve(layout.length);
    compose(
        layout, values, line, [this](const BoundField& b) { bytes_.append(b.fixedBytes); },
        [this](QStringView text) { appendWindows1252(bytes_, text); },
        [this](char16_t c, qsizetype n) { bytes_.append(n, char(c)); });
    return bytes_;
}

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
