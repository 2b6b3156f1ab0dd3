/*
 * Prints on the back of each cheque the list of titles it pays. ImprimeVersos sets the page size
 * from the bank's layout, reads the titles of each row with TitulosDoCheque, joins them with
 * TextoVerso and places the text on the next free cheque of the form. The print job ends in
 * Fechar, or in Descartar when the setup is refused or an error occurs.
 */
#include "ChequeBack.h"

#include "ChequeFace.h"

#include "database/Query.h"
#include "platform/Field.h"
#include "platform/TextPrinter.h"

#include <QStringList>

namespace praxo::cheque {

QString TextoVerso(const std::vector<TituloVerso>& titulos) {
    QStringList partes;
    for (const TituloVerso& t : titulos) {
        const bool semNumeroBanco = t.numeroBanco == QLatin1String(".") || t.numeroBanco == QLatin1String("-");
        partes << t.especie + QLatin1Char('-') + (semNumeroBanco ? t.numero : t.numeroBanco);
    }
    return partes.join(QStringLiteral(", "));
}

// Titles come in the order of their payment records, and one without a species is kept by the LEFT
// JOIN.
std::vector<TituloVerso> TitulosDoCheque(Session& session, qint64 movimento) {
    Query q(session);
    q.SQL = QStringLiteral(
        "SELECT trim(t.numero_titulo) AS numero_titulo, trim(t.numero_titulo_banco) AS numero_titulo_banco,"
        "       trim(e.codigo_especie) AS codigo_especie"
        "  FROM praxo_fin.pagamento_titulo p"
        "  JOIN praxo_fin.titulo_pagar t ON t.sequencial_titulo_pagar = p.sequencial_titulo_pagar"
        "  LEFT JOIN praxo_fin.especie_titulo e ON e.sequencial_especie_titulo = t.sequencial_especie_titulo"
        " WHERE p.sequencial_movimento_bancario = :movimento"
        " ORDER BY p.sequencial_pagamento_titulo");
    q.ParamByName(QStringLiteral("movimento"), movimento);
    q.Open();
    std::vector<TituloVerso> out;
    for (q.First(); !q.Eof(); q.Next())
        out.push_back({q.FieldByName(QStringLiteral("numero_titulo")).AsString(),
                       q.FieldByName(QStringLiteral("numero_titulo_banco")).AsString(),
                       q.FieldByName(QStringLiteral("codigo_especie")).AsString()});
    return out;
}

bool ImprimeVersos(Session& session, const LayoutCheque& l, const std::vector<ChequeRow>& rows,
                   TextPrinter& impressora) {
    // The layout is checked before its numbers size the page and before the printer is opened.
    ValidaLayout(l);
    impressora.TamanhoQteColunas = l.largura * l.quantidadeCheques;
    impressora.TamanhoQteLinhas = l.quantidadeLinhas;
    impressora.AcentosTransliterados = true;
    impressora.Titulo = QStringLiteral("Verso dos cheques");
    impressora.Abrir();
    if (!impressora.Setup()) {
        impressora.Descartar();
        return false;
    }
    try {
        int lugar = 0;
        // A full form is only marked here, and the new page waits for the next cheque that has
        // titles. Without this, a last form exactly filled would be followed by an empty page.
        bool formularioCheio = false;
        for (const ChequeRow& r : rows) {
            const std::vector<TituloVerso> titulos = TitulosDoCheque(session, r.movimento);
            if (titulos.empty())
                continue;
            if (formularioCheio) {
                impressora.Novapagina();
                formularioCheio = false;
            }
            const QString texto = TextoVerso(titulos);
            // Cheques lie side by side: with largura 80, the second one (lugar 1) starts at offset
            // 80 and its text at column 85.
            const int offset = l.largura * lugar;
            impressora.Imp(l.extenso1.linha, offset + 5, QStringLiteral("Este cheque destina-se ao pagamento de: "));
            // The heading takes 40 columns from 5, so the titles begin at 46 with their first 20
            // characters. Five lines of 60 follow, taken from positions 20, 80, 140, 200 and 260,
            // which gives room for 320 characters; what goes beyond isn't printed.
            impressora.Imp(l.extenso1.linha, offset + 46, texto.left(20));
            for (int i = 0; i < 5; ++i) {
                const QString parte = texto.mid(20 + 60 * i, 60);
                if (!parte.isEmpty())
                    impressora.Imp(l.extenso1.linha + 1 + i, offset + 5, parte);
            }
            if (++lugar == l.quantidadeCheques) {
                lugar = 0;
                formularioCheio = true;
            }
        }
        impressora.Fechar();
    } catch (...) {
        // Fechar is inside the try as well, so a failure while closing also discards the job
        // before the error goes on to the caller.
        impressora.Descartar();
        throw;
    }
    return true;
}

} // namespace praxo::cheque
