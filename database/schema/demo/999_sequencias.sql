-- The demo rows carry their own keys: every sequence moves past the highest key of its table,
-- so that the first row a program inserts never takes a key the demo already used.
SELECT praxo.ajusta_sequencias();
