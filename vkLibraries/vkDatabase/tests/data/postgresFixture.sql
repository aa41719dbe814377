-- The catalogue fixture of the PostgreSQL engine, loaded with psql; :"nologin" is a role
-- that cannot log in and owns one table.
CREATE TABLE "Parent" (
    a integer NOT NULL,
    "B" varchar(20) NOT NULL,
    label varchar(255) DEFAULT 'none',
    price numeric(10,2) NOT NULL DEFAULT 0,
    flag boolean DEFAULT false,
    note text,
    PRIMARY KEY (a, "B")
);
CREATE TABLE child (
    id serial PRIMARY KEY,
    ident integer GENERATED ALWAYS AS IDENTITY,
    pa integer,
    pb varchar(20),
    code varchar(40) NOT NULL,
    note text DEFAULT NULL,
    made timestamp,
    CONSTRAINT child_code UNIQUE (code),
    CONSTRAINT fk_child_parent FOREIGN KEY (pa, pb) REFERENCES "Parent" (a, "B") ON DELETE CASCADE ON UPDATE RESTRICT
);
CREATE INDEX child_made ON child (made, code);
CREATE UNIQUE INDEX "Child_Upper" ON child (note, code);
CREATE INDEX child_expr ON child (COALESCE(note, code), lower(code));
CREATE TABLE "we""ird`name" (
    "col""q" varchar(10) PRIMARY KEY,
    "back`tick" integer NOT NULL DEFAULT 0,
    ref integer CONSTRAINT fk_weird_child REFERENCES child (id) ON DELETE SET NULL,
    "Mixed" integer
);
CREATE INDEX "Mixed""Idx" ON "we""ird`name" ("Mixed", "back`tick");
CREATE TABLE owned_elsewhere (id integer PRIMARY KEY, v text);
CREATE INDEX owned_v ON owned_elsewhere (v);
GRANT CREATE ON SCHEMA public TO :"nologin";
ALTER TABLE owned_elsewhere OWNER TO :"nologin";
CREATE VIEW v_child AS SELECT id, code FROM child;

CREATE SCHEMA other;
CREATE TABLE other."Parent" (a integer NOT NULL, x integer NOT NULL, PRIMARY KEY (a, x));
CREATE TABLE other.child (
    id integer PRIMARY KEY,
    pa integer,
    px integer,
    CONSTRAINT fk_child_parent FOREIGN KEY (pa, px) REFERENCES other."Parent" (a, x)
);
