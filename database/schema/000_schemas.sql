-- Schemas mirroring the Oracle owners and packages of the ERP.
-- The application role is cluster-wide; it is created here too so that this folder
-- loads into any cluster, not only one prepared by scripts/db.sh.

DO $$
BEGIN
  IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'praxo_user') THEN
    CREATE ROLE praxo_user NOLOGIN;
  END IF;
EXCEPTION
  -- Another database being built at the same moment may have won the race.
  WHEN duplicate_object OR unique_violation THEN NULL;
END
$$;

-- Oracle owners.
CREATE SCHEMA praxo;
CREATE SCHEMA praxo_fin;
CREATE SCHEMA praxo_fis;
CREATE SCHEMA praxo_ven;
CREATE SCHEMA praxo_mat;
CREATE SCHEMA praxo_ger;

-- Oracle packages.
CREATE SCHEMA pkg_praxo;
CREATE SCHEMA pkg_erro;
CREATE SCHEMA pkg_inconsistencia_contabil;
