-- The academic enrolments a payable title of origin "C" names in its document: an
-- enrolment belongs to a series of a course of a company and has a contracting person.
CREATE SCHEMA praxo_acad;

CREATE TABLE praxo_acad.curso (
  id_curso        bigint PRIMARY KEY,
  codigo_empresa  integer NOT NULL,
  descricao       varchar(100) NOT NULL
);

CREATE TABLE praxo_acad.serie (
  id_serie   bigint PRIMARY KEY,
  id_curso   bigint NOT NULL REFERENCES praxo_acad.curso,
  descricao  varchar(60) NOT NULL
);

CREATE TABLE praxo_acad.matricula (
  id_matricula            bigint PRIMARY KEY,
  id_serie                bigint NOT NULL REFERENCES praxo_acad.serie,
  ano                     integer,
  id_pessoa               numeric(15),
  id_pessoa_contratante   numeric(15),
  situacao                varchar(20)
);
