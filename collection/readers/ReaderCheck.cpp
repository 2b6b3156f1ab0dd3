/*
 * Goes over a reader description and gathers what does not hold together as texts, without
 * stopping at the first problem. CheckReader takes the description's own names and layouts first,
 * then each field of the table, then the header, credit-date, reason and settlement rules. The
 * pass over the fields also remembers whether a reason field and a DATA_CREDITO field were seen,
 * because the later rules depend on the table as a whole. The description is only read, so a check
 * can be repeated freely.
 */
#include "ReaderCheck.h"

#include "collection/returns/RetornoCampos.h"

#include <cstring>

namespace praxo::readers {

namespace {

// Exact, case-sensitive search by name. Null means the return has no such column, and the caller
// must then skip the checks that need its type or size.
const CampoRetorno* column(const char* name) {
    for (const CampoRetorno& c : CamposRetorno())
        if (std::strcmp(c.nome, name) == 0)
            return &c;
    return nullptr;
}

bool isDate(Conversion c) {
    return c == Conversion::DateDDMMYY || c == Conversion::DateDDMMYYYY || c == Conversion::DateYYYYMMDD;
}

// Every conversion but DDMMYY gets 8 here, even Text or Number, so the result means something only
// after isDate has said yes.
int dateWidth(Conversion c) { return c == Conversion::DateDDMMYY ? 6 : 8; }

// The name is decoded as UTF-8 because a working value carries an accented description instead of
// a column name. A field at 254 of length 13 ends in "(254/13)".
QString where(const ReaderDescription& r, const LineField& f) {
    return QStringLiteral("%1: %2 (%3/%4)").arg(QLatin1String(r.exportName), QString::fromUtf8(f.name)).arg(f.start).arg(f.length);
}

// Amounts go only into Float columns, since dividing by 100 leaves cents. The default branch
// stands for the three date conversions, so a new conversion needs a case of its own here.
bool conversionFits(Conversion c, FieldType t) {
    switch (c) {
    case Conversion::Text: return t == FieldType::String || t == FieldType::Memo;
    case Conversion::Number: return t == FieldType::Integer || t == FieldType::LargeInt || t == FieldType::Float;
    case Conversion::Amount:
    case Conversion::AmountAdded: return t == FieldType::Float;
    default: return t == FieldType::Date;
    }
}

// The last column used is start + length - 1: 395/6 ends at 400 and fits a 400-column record,
// while 396/6 ends at 401 and is reported. A slice left at 0/0 is reported too, so callers pass
// only slices their rule really uses.
void checkSlice(QStringList& problems, const ReaderDescription& r, const QString& what, Slice s) {
    if (s.start < 1 || s.length < 1 || s.start + s.length - 1 > r.recordWidth)
        problems << QStringLiteral("%1: %2 (%3/%4) fora do registro de %5 colunas")
                        .arg(QLatin1String(r.exportName), what)
                        .arg(s.start)
                        .arg(s.length)
                        .arg(r.recordWidth);
}

} // namespace

QStringList CheckReader(const ReaderDescription& r) {
    QStringList problems;
    if (!QLatin1String(r.exportName).startsWith(QLatin1String("ex_importa_retorno_")))
        problems << QStringLiteral("%1: nome de exportação fora do padrão").arg(QLatin1String(r.exportName));
    for (int layout : r.layouts)
        if (layout < 0 || layout > 3)
            problems << QStringLiteral("%1: item de layout %2 não existe").arg(QLatin1String(r.exportName)).arg(layout);

    bool hasReasonField = false;
    bool hasCreditField = false;
    for (const LineField& f : r.fields) {
        if (f.start < 1 || f.length < 1 || f.start + f.length - 1 > r.recordWidth)
            problems << where(r, f) + QStringLiteral(" fora do registro de %1 colunas").arg(r.recordWidth);
        // The width is compared only for dates, as && stops before dateWidth for the other
        // conversions.
        if (isDate(f.conversion) && f.length != dateWidth(f.conversion))
            problems << where(r, f) + QStringLiteral(" não tem a largura da data (%1)").arg(dateWidth(f.conversion));
        switch (f.into) {
        case Into::Row: {
            const CampoRetorno* c = column(f.name);
            if (!c) {
                problems << where(r, f) + QStringLiteral(" não é coluna do retorno");
                // Leaves the switch, not the loop: without a column there is nothing to compare,
                // but the remaining fields are still checked.
                break;
            }
            if (!c->gravado)
                problems << where(r, f) + QStringLiteral(" não é gravada no retorno");
            if (!conversionFits(f.conversion, c->tipo))
                problems << where(r, f) + QStringLiteral(" tem conversão incompatível com a coluna");
            // Nine digits reach at most 999999999, below INT_MAX (2147483647). Ten digits can pass
            // it, and FieldTableReader stores 0 for a number beyond that limit.
            if (c->tipo == FieldType::Integer && f.conversion == Conversion::Number && f.length > 9)
                problems << where(r, f) + QStringLiteral(" não cabe numa coluna inteira");
            // A tamanho of 0 sets no limit to compare with.
            if (c->tipo == FieldType::String && c->tamanho > 0 && f.length > c->tamanho)
                problems << where(r, f) + QStringLiteral(" é maior que a coluna (%1)").arg(c->tamanho);
            if (std::strcmp(f.name, "DATA_CREDITO") == 0)
                hasCreditField = true;
            break;
        }
        // FieldTableReader reads these three with NumberOf whatever their conversion says, so the
        // table has to declare what really happens.
        case Into::TitleKey:
        case Into::AccountKey:
        case Into::AccountNumber:
            if (f.conversion != Conversion::Number)
                problems << where(r, f) + QStringLiteral(" deve ser lido como número");
            break;
        case Into::CompanyId:
        case Into::ReasonCodes:
            if (f.conversion != Conversion::Text)
                problems << where(r, f) + QStringLiteral(" deve ser lido como texto");
            hasReasonField = hasReasonField || f.into == Into::ReasonCodes;
            break;
        }
    }

    checkSlice(problems, r, QStringLiteral("tipo de registro"), r.detail.slice);
    if (r.header) {
        checkSlice(problems, r, QStringLiteral("tipo do cabeçalho"), r.header->test.slice);
        checkSlice(problems, r, QStringLiteral("data do cabeçalho"), r.header->date);
    }
    // The two slices are checked for this kind alone, since the other kinds may leave them at 0/0.
    if (r.creditDate.kind == CreditDateRule::Kind::ChooseText) {
        checkSlice(problems, r, QStringLiteral("data de crédito"), r.creditDate.normal);
        checkSlice(problems, r, QStringLiteral("data de crédito caucionada"), r.creditDate.pledged);
        // The rule runs after the table and sets or clears the same column, so a value the table
        // read there would be lost.
        if (hasCreditField)
            problems << QStringLiteral("%1: DATA_CREDITO lida pela tabela e pela regra da data de crédito")
                            .arg(QLatin1String(r.exportName));
        // With no header record the captured date stays empty and the fallback could not act.
        if (r.creditDate.headerFallback && !r.header)
            problems << QStringLiteral("%1: data de crédito do cabeçalho sem cabeçalho").arg(QLatin1String(r.exportName));
    }
    if (r.creditDate.kind == CreditDateRule::Kind::PledgedReplace && !r.header)
        problems << QStringLiteral("%1: data de crédito caucionada sem cabeçalho").arg(QLatin1String(r.exportName));
    // A style needs both ends: a field that supplies the raw codes and a table that describes
    // them.
    if (r.reasons.style != ReasonStyle::None && (!hasReasonField || !r.reasons.table))
        problems << QStringLiteral("%1: regra de motivos sem campo de motivos ou sem tabela")
                        .arg(QLatin1String(r.exportName));
    if (r.settlement.kind == SettlementRule::Kind::List && r.settlement.codes.empty())
        problems << QStringLiteral("%1: lista de liquidação vazia").arg(QLatin1String(r.exportName));
    // Lookup with code 0 is what a description has by default, so one that sets neither a rule nor
    // a bank code is caught here.
    if (r.settlement.kind == SettlementRule::Kind::Lookup && r.codes.settlement <= 0)
        problems << QStringLiteral("%1: liquidação por instrução sem código de banco").arg(QLatin1String(r.exportName));
    if (r.fileNameSubject.isEmpty())
        problems << QStringLiteral("%1: mensagem do nome do arquivo sem banco").arg(QLatin1String(r.exportName));
    return problems;
}

} // namespace praxo::readers
