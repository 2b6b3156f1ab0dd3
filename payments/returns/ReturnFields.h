// One line of a return file read through a record table of the shared engine: the line is
// fitted to the table's width (positions past a short line read as blanks, as the banks'
// files are not measured), and every conversion that fails names the line and the field.
#pragma once

#include "records/RecordLayout.h"
#include "records/RecordReader.h"

#include <QDate>
#include <QString>

#include <optional>
#include <string_view>

namespace praxo::pagamento {

enum class OrdemData : std::uint8_t {
    DiaMesAno8,  // ddmmyyyy
    AnoMesDia8,  // yyyymmdd
    DiaMesAno6,  // ddmmyy
    AnoMesDia6,  // yymmdd
};

// The year of a two-digit year: the one with those last digits from 50 years before the
// current year to 49 years after it.
int AnoDeDoisDigitos(int yy, int anoCorrente);

class ReturnFields {
public:
    explicit ReturnFields(const records::RecordLayout& layout);

    void Read(const QString& line, int lineNumber);
    int LineNumber() const { return reader_.LineNumber(); }
    bool Has(std::string_view name) const { return reader_.Has(name); }

    QString Text(std::string_view name) const { return reader_.Text(name); }
    QStringView Raw(std::string_view name) const { return reader_.Raw(name); }
    // Digits (blanks around them allowed) as a whole number; anything else raises.
    qint64 Number(std::string_view name) const;
    // True when the field, trimmed, is all zeros or empty.
    bool ZerosOrBlank(std::string_view name) const;
    // True when the field, trimmed, is the given count of zeros ("00000000").
    bool Zeros(std::string_view name) const;
    // A calendar day from the field; anything else (blanks too) raises naming line and field.
    QDate Date(std::string_view name, OrdemData ordem) const;
    // The same, null when the field is zeros or is no calendar day (due dates).
    QDate DateOrNull(std::string_view name, OrdemData ordem) const;
    // "Linha 7, campo valor (posições 163 a 177 do segmento A): "
    QString Place(std::string_view name) const { return reader_.Place(name); }

private:
    std::optional<QDate> parse(std::string_view name, OrdemData ordem) const;

    records::RecordReader reader_;
    QString line_;
};

} // namespace praxo::pagamento
