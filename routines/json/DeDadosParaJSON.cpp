/*
 * Builds a JSON object from one row by walking a map in order. For each entry the column name is
 * looked up among the map's keys to settle which entry applies, then the column's value is
 * converted by that entry's type. A conversion may yield no value, in which case the object gets
 * no member for it.
 */
#include "DeDadosParaJSON.h"

#include "platform/Dataset.h"

#include <QLocale>

namespace praxo {
namespace {

std::string utf8(const QString& s) { return s.toStdString(); }

// Numeric, integer and money entries share the integer 0, so a money member is a number when its
// column is absent but a text when it is present.
nlohmann::ordered_json missingValue(TJSONTipoCampo tipo) {
    switch (tipo) {
    case tpString: return "";
    case tpBoolean: return false;
    case tpDate:
    case tpDateTime: return nullptr;
    default: return 0;
    }
}

bool isFloat(FieldType type) { return type == FieldType::Float || type == FieldType::Currency; }
bool isInteger(FieldType type) { return type == FieldType::Integer || type == FieldType::LargeInt; }

// "#,##0.00" with the Brazilian workstation's separators.
QString money(double value) {
    // 1234.5 gives "1.234,50" whatever the locale of the machine; the locale object is built once
    // and reused.
    static const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    return brazil.toString(value, 'f', 2);
}

} // namespace

TDeDadosParaJSON::TDeDadosParaJSON(QString aNomeColunaDataSet, TJSONTipoCampo aTipoDoCampoJSon, QString aNomeColunaAPI)
    : FNomeColunaDataSet(std::move(aNomeColunaDataSet)),
      FNomeColunaAPI(std::move(aNomeColunaAPI)),
      FTipoDoCampoJSON(aTipoDoCampoJSon) {}

// Nothing checks for a key already present; a later duplicate is stored but IndexOf does not reach
// it.
void MapaDadosParaJSON::Add(const QString& chave, TDeDadosParaJSON entrada) {
    items_.push_back({chave, std::move(entrada)});
}

int MapaDadosParaJSON::IndexOf(const QString& chave) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].chave.compare(chave, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

std::optional<nlohmann::ordered_json> ValorJSON(const Dataset& linha, const TDeDadosParaJSON& entrada) {
    const TJSONTipoCampo tipo = entrada.TipoDoCampoJSON();
    const Field* field = entrada.NomeColunaDataSet().isEmpty() ? nullptr : linha.FindField(entrada.NomeColunaDataSet());
    if (!field)
        return missingValue(tipo);

    switch (tipo) {
    case tpString: {
        QString text = field->AsString();
        // Only this one capital letter is replaced; other accented letters pass through unchanged.
        text.replace(u'Á', u'A');
        return utf8(text);
    }
    case tpNumeric:
        // A float column goes out as a JSON text, an integer column as a JSON number.
        if (isFloat(field->DataType()))
            return utf8(field->AsString());
        if (isInteger(field->DataType()))
            return field->AsLargeInt();
        return std::nullopt;
    case tpInteger:
        return field->AsLargeInt();
    case tpBoolean:
        return field->AsBoolean();
    case tpDate:
        // Tested on the text, so an empty date becomes null instead of being formatted.
        if (field->AsString().trimmed().isEmpty())
            return nullptr;
        return utf8(field->AsDate().toString(QStringLiteral("dd-MM-yyyy")));
    case tpDateTime:
        if (field->AsString().trimmed().isEmpty())
            return nullptr;
        return utf8(field->AsDateTime().toString(QStringLiteral("dd-MM-yyyy'T'HH:mm:ss.zzz")));
    case tpMoney:
        if (isFloat(field->DataType()))
            return utf8(money(field->AsFloat()));
        return std::nullopt;
    }
    return std::nullopt;
}

nlohmann::ordered_json DadosParaJSON(const Dataset& linha, const MapaDadosParaJSON& mapa) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const MapaDadosParaJSON::Item& item : mapa.Items()) {
        // The found column's own entry (the first one of that name) gives name and type.
        const TDeDadosParaJSON* entrada = &item.entrada;
        // Column-less entries stay out of the key lookup, where an empty key would match the first
        // entry that has one.
        if (!entrada->NomeColunaDataSet().isEmpty() && linha.FindField(entrada->NomeColunaDataSet())) {
            const int own = mapa.IndexOf(entrada->NomeColunaDataSet());
            // With two entries keyed "VALOR" for that column, both resolve to the first, so the
            // second pass rewrites the same member and the object holds it once. When no key
            // matches, the entry is used as it stands.
            if (own >= 0)
                entrada = &mapa[own].entrada;
        }
        if (std::optional<nlohmann::ordered_json> value = ValorJSON(linha, *entrada))
            object[utf8(entrada->NomeColunaAPI())] = std::move(*value);
    }
    return object;
}

} // namespace praxo
