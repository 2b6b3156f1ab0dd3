// The INSS GPS payment codes of Unibanco's tax page: each code with its description and the
// kind of identification it asks for ("1" DEBCAD, "2" reference, "3" CNPJ, "6" CEI, "7"
// NIT/PIS/PASEP, "8" NB, "9" collection title number), and the search list built from them.
#pragma once

#include <QList>
#include <QString>

namespace praxo::modality {

struct GpsCode {
    int codigo;
    QString descricao;
    QString tipoDocumento;
};

// The 76 codes ordered by their kind of identification.
const QList<GpsCode>& GpsCodes();

// SQL_TipoDocUnb: the list as a query of three columns ("Código", "Descrição", "Tipo
// documento") over constants of this table, ordered by the kind of identification.
QString GpsCodesQuery();

// The search's chosen row written into the instruction: "Código" as CODIGO_RECEITA_TRIBUTO
// (psqCodPagGPSUnb), "Tipo documento" as TIPO_DOCUMENTO (psqTipoDocUnb).
const GpsCode* FindGpsCode(int codigo);

} // namespace praxo::modality
