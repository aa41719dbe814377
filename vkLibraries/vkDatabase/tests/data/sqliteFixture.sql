-- The catalogue fixture of the SQLite engine, loaded with sqlite3.
CREATE TABLE "Parent" (
    a INTEGER NOT NULL,
    "B" VARCHAR(20) NOT NULL,
    label TEXT DEFAULT 'none',
    PRIMARY KEY (a, "B")
);
CREATE TABLE child (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    pa INTEGER,
    pb VARCHAR(20),
    amount DECIMAL(10,2) DEFAULT 0,
    rate NUMERIC(5, 3),
    note TEXT DEFAULT NULL,
    plain,
    code VARCHAR(100) UNIQUE,
    FOREIGN KEY (pa, pb) REFERENCES "Parent" (a, "B") ON DELETE CASCADE
);
CREATE TABLE "we""ird`name" (
    "col""q" TEXT PRIMARY KEY,
    "back`tick" INTEGER NOT NULL DEFAULT 0,
    ref INTEGER REFERENCES child ON UPDATE SET NULL,
    other INTEGER REFERENCES "Parent" (a)
);
CREATE TABLE pair (x INT, y INT, UNIQUE (x, y));
CREATE INDEX child_plain ON child (plain);
CREATE UNIQUE INDEX "Child_U" ON child (note, code);
CREATE INDEX child_expr ON child (substr(note, 1, 2), plain);
CREATE VIEW v_child AS SELECT id, note FROM child;
INSERT INTO child (note) VALUES ('x');
ANALYZE;
