-- The design the database import is tested on (PostgreSQL form; the SQLite and MariaDB forms
-- hold the same tables), with timestamptz, uuid and json columns and two tables "User" and
-- "user".
CREATE TABLE "Customer" (
  "id" SERIAL PRIMARY KEY,
  "Name" VARCHAR(80) NOT NULL,
  "email" VARCHAR(120),
  "balance" DECIMAL(10,2) NOT NULL DEFAULT 0,
  "rating" DOUBLE PRECISION,
  "active" BOOLEAN NOT NULL DEFAULT TRUE,
  "born" DATE,
  "wakes" TIME,
  "created" TIMESTAMP,
  "createdTz" TIMESTAMPTZ,
  "token" UUID,
  "profile" JSON,
  "notes" TEXT,
  CONSTRAINT "Customer_email" UNIQUE ("email")
);
CREATE TABLE "Address" (
  "id" INTEGER GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  "customer_id" INTEGER NOT NULL,
  "billing_of" INTEGER,
  "street" TEXT,
  "zip" CHAR(5),
  CONSTRAINT "Address_customer" FOREIGN KEY ("customer_id") REFERENCES "Customer" ("id") ON DELETE CASCADE,
  CONSTRAINT "Address_billing" FOREIGN KEY ("billing_of") REFERENCES "Customer" ("id") ON DELETE SET NULL
);
CREATE TABLE "Category" (
  "id" SERIAL PRIMARY KEY,
  "parent_id" INTEGER,
  "title" VARCHAR(50) NOT NULL,
  CONSTRAINT "Category_parent" FOREIGN KEY ("parent_id") REFERENCES "Category" ("id")
);
CREATE TABLE "Product" (
  "id" SERIAL PRIMARY KEY,
  "category_id" INTEGER,
  "vendor" VARCHAR(20) NOT NULL,
  "code" VARCHAR(20) NOT NULL,
  "price" REAL,
  CONSTRAINT "Product_category_fk" FOREIGN KEY ("category_id") REFERENCES "Category" ("id")
);
CREATE UNIQUE INDEX "Product_vendor_code" ON "Product" ("vendor", "code");
CREATE INDEX "Product_category" ON "Product" ("category_id");
CREATE TABLE "OrderLine" (
  "order_no" INTEGER NOT NULL,
  "line_no" INTEGER NOT NULL,
  "product_id" INTEGER NOT NULL,
  "quantity" INTEGER NOT NULL,
  PRIMARY KEY ("order_no", "line_no"),
  CONSTRAINT "OrderLine_product" FOREIGN KEY ("product_id") REFERENCES "Product" ("id")
);
CREATE TABLE "Shipment" (
  "id" SERIAL PRIMARY KEY,
  "order_no" INTEGER NOT NULL,
  "line_no" INTEGER NOT NULL,
  "sent" TIMESTAMP,
  CONSTRAINT "Shipment_line" FOREIGN KEY ("order_no", "line_no") REFERENCES "OrderLine" ("order_no", "line_no")
);
CREATE TABLE "Passport" (
  "id" SERIAL PRIMARY KEY,
  "customer_id" INTEGER NOT NULL,
  "number" VARCHAR(20) NOT NULL,
  CONSTRAINT "Passport_customer" UNIQUE ("customer_id"),
  CONSTRAINT "Passport_customer_fk" FOREIGN KEY ("customer_id") REFERENCES "Customer" ("id")
);
CREATE TABLE "AuditLog" (
  "happened" TIMESTAMP NOT NULL,
  "message" TEXT
);
CREATE INDEX "AuditLog_happened" ON "AuditLog" ("happened");
CREATE TABLE "User" (
  "id" SERIAL PRIMARY KEY,
  "Login" VARCHAR(40) NOT NULL,
  "login" VARCHAR(40)
);
CREATE TABLE "user" (
  "id" SERIAL PRIMARY KEY,
  "owner_id" INTEGER NOT NULL,
  CONSTRAINT "user_owner" FOREIGN KEY ("owner_id") REFERENCES "User" ("id")
);
