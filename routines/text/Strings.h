// Text routines of the bank files, the printouts and the payment screens: filling,
// trimming, fixed-width number fields, month names. All take and return text by value and
// keep no state. Positions are 1-based, lengths count UTF-16 characters.
#pragma once

#include <QChar>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace praxo {

// Only the characters "0" to "9", in order.
QString SomenteNumeros(const QString& texto);

// Without the leading / trailing / both blanks (the blank character only; tabs stay).
QString RemoveEspacosEsquerda(const QString& texto);
QString RemoveEspacosDireita(const QString& texto);
QString RemoveEspacos(const QString& texto);

// largura minus the length of texto as passed (blanks included) blanks, then texto without
// its surrounding blanks: a text that carried blanks comes back shorter than largura, and
// a text longer than largura is not cut.
QString AlinhaDireita(const QString& texto, int largura);
QString AlinhaDireitaZeros(const QString& texto, int largura);  // the same with "0"

QString ReplicaCaractere(QChar caractere, int quantidade);  // empty for 0 or less
QString ReplicaTexto(const QString& texto, int quantidade);  // empty for 0 or less
QString Espacos(int quantidade);                            // empty for 0 or less
// quantidade characters removed from posicao on; a position outside the text or a count
// of 0 or less changes nothing; a count past the end removes up to the end.
QString DeletaTexto(const QString& texto, int posicao, int quantidade);
QString TrocaCaractere(const QString& texto, QChar de, QChar para);

// The digits of texto read as a whole number, written with at least 15 / 8 digits
// (all zeros when texto holds no digit; a longer number keeps every digit).
QString FormataNumero15(const QString& texto);
QString FormataNumero8(const QString& texto);

// "Janeiro" .. "Dezembro"; raises for a month outside 1..12.
QString NomeMes(int mes);

struct DataHoraDecodificada {
    quint16 ano = 0, mes = 0, dia = 0, hora = 0, minuto = 0, segundo = 0, milissegundo = 0;
};
DataHoraDecodificada DecodificaDataHora(const QDateTime& dataHora);

// seVerdadeiro when condicao reads as true (numbers: not zero; texts: "true", "S", "1"...).
QVariant Iif(const QVariant& condicao, const QVariant& seVerdadeiro, const QVariant& seFalso);

} // namespace praxo
