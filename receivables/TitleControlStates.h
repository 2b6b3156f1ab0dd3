// Which header and document fields of the title editor may be typed in, by the row's state
// and origin, the user's right to change titles and the configuration. A pure table so
// that the editor only applies it and the rules can be checked on their own.
#pragma once

#include <QMap>
#include <QString>

namespace praxo {

enum class FieldLock { Editable, Locked };

struct TitleControlInput {
    bool inserting = false;
    bool consulta = false;                 // the list is in consultation mode
    QString origem;
    bool adiantamentoFornecedor = false;   // supplier-advance title: the client is fixed
    bool usuarioPodeAlterar = false;       // ALTERAR_TITULO of the user's employee row is "1"
    bool replicacaoDados = false;          // utiliza_replicacao_dados = 1
    bool especieCobrancaParametro = true;  // the company's CODIGO_ESPECIE_COBRANCA is not 0
    bool integrado = false;                // both DATA_INTEGRACAO and NUMERO_RECNO_DATAFLEX are filled
    bool liquidado = false;                // the title is settled: what its settlement used stays locked
};

// Keys: "empresa", "especie", "numero", "cliente", "agente", "empenho", "objeto_custo",
// "especie_cobranca", "banco", "multa", "mora", "desconto", "despesas", "valor", "indice",
// "datas" (issue, original due and due dates). Fields and buttons the rule does not name
// keep their state. `controls` names single controls by their object name and is applied
// after the keyed fields.
struct TitleControlStates {
    QMap<QString, FieldLock> fields;
    QMap<QString, bool> buttons;  // search buttons enabled
    QMap<QString, FieldLock> controls;
};

TitleControlStates RegrasControles(const TitleControlInput& input);

} // namespace praxo
