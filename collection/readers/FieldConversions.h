// Reading one field of a return line. Lines are single-byte text (Windows-1252) and columns
// count bytes; a field is the bytes from its 1-based start column for its length, cut short
// where the line ends (a field wholly past the end is empty).
#pragma once

#include <QByteArrayView>
#include <QDate>
#include <QString>

namespace praxo::readers {

// The bytes of a field; empty past the end of the line.
QByteArrayView FieldBytes(QByteArrayView line, int start, int length);

// Leading and trailing blanks and control characters (everything up to the space) removed.
QByteArrayView TrimBytes(QByteArrayView bytes);

// True when every byte is 7-bit ASCII (the same text in Windows-1252 and UTF-8).
bool IsAscii(QByteArrayView bytes);
// text: the trimmed field as text.
QString TextOf(QByteArrayView field);
// TextOf written into a buffer the caller keeps, so that reading line after line reuses its
// memory.
void TextInto(QByteArrayView field, QString& into);
// number: the trimmed field as a number; 0 when it is not one (blank, letters, inner
// blanks). A sign and one decimal separator ("." or ",") are accepted.
double NumberOf(QByteArrayView field);
// True when the trimmed field is a number (an empty field is not, and reads 0 quietly).
bool IsNumber(QByteArrayView field, double* value = nullptr);
// amount: the number with two implied decimals, to the cent.
double AmountOf(QByteArrayView field);

// Dates; an invalid QDate (null) when the text is no date (blank, zeros, short, day 32,
// month 13). DDMMYY places the two-digit year in the hundred years that begin 50 years
// before `today`'s year.
QDate DateDDMMYY(QByteArrayView field, const QDate& today);
// The same with today's year given (a reader works it out once per file).
QDate DateDDMMYY(QByteArrayView field, int currentYear);
QDate DateDDMMYYYY(QByteArrayView field);
QDate DateYYYYMMDD(QByteArrayView field);
// The four-digit year of a two-digit one, by that window.
int CenturyWindowYear(int twoDigitYear, int currentYear);

} // namespace praxo::readers
