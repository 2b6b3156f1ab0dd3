// Column-to-JSON maps of the boleto web service: which column of a query row fills which
// member of the JSON object, and as what JSON type. The maps are tables built once; the
// order of a map is the order of the members of the object built from it.
#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace praxo {

class Dataset;

// How a value is written.
enum TJSONTipoCampo { tpString, tpNumeric, tpInteger, tpBoolean, tpDate, tpDateTime, tpMoney };

// One mapping entry.
class TDeDadosParaJSON {
public:
    TDeDadosParaJSON(QString aNomeColunaDataSet, TJSONTipoCampo aTipoDoCampoJSon, QString aNomeColunaAPI);

    const QString& NomeColunaDataSet() const { return FNomeColunaDataSet; }  // may be empty
    const QString& NomeColunaAPI() const { return FNomeColunaAPI; }
    TJSONTipoCampo TipoDoCampoJSON() const { return FTipoDoCampoJSON; }
    void SetNomeColunaDataSet(const QString& value) { FNomeColunaDataSet = value; }
    void SetNomeColunaAPI(const QString& value) { FNomeColunaAPI = value; }
    void SetTipoDoCampoJSON(TJSONTipoCampo value) { FTipoDoCampoJSON = value; }

private:
    QString FNomeColunaDataSet;
    QString FNomeColunaAPI;
    TJSONTipoCampo FTipoDoCampoJSON;
};

// An ordered list of entries, each under a key text (keys may repeat; empty keys too).
class MapaDadosParaJSON {
public:
    struct Item {
        QString chave;
        TDeDadosParaJSON entrada;
    };

    void Add(const QString& chave, TDeDadosParaJSON entrada);
    int Count() const { return int(items_.size()); }
    const Item& operator[](int index) const { return items_.at(std::size_t(index)); }
    const std::vector<Item>& Items() const { return items_; }
    // Index of the first item whose key equals chave, without regard to case; -1 when none.
    int IndexOf(const QString& chave) const;

private:
    std::vector<Item> items_;
};

// The JSON object of the current row of linha under a map, one member per entry in map
// order. A column the row lacks (or an entry without column) takes its type's default:
// empty string, false, null for dates, the integer 0 for the other types. Raises, naming
// the column, when a column's value cannot be read as the entry's type.
nlohmann::ordered_json DadosParaJSON(const Dataset& linha, const MapaDadosParaJSON& mapa);

// One member's value by the rules above; nullopt when the column's type adds no member
// (a non-float column of a money entry, a text column of a numeric entry).
std::optional<nlohmann::ordered_json> ValorJSON(const Dataset& linha, const TDeDadosParaJSON& entrada);

} // namespace praxo
