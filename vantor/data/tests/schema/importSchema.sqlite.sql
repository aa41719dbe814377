-- The design the database import is tested on (SQLite form; the MariaDB and PostgreSQL forms
-- hold the same tables).
CREATE TABLE "Customer" (
  "id" INTEGER PRIMARY KEY AUTOINCREMENT,
  "Name" VARCHAR(80) NOT NULL,
  "email" VARCHAR(120),
  "balance" DECIMAL(10,2) NOT NULL DEFAULT 0,
  "rating" DOUBLE,
  "active" BOOLEAN NOT NULL DEFAULT 1,
  "born" DATE,
  "wakes" TIME,
  "created" TIMESTAMP,
  "notes" TEXT
);
CREATE UNIQUE INDEX "Customer_email" ON "Customer" ("email");
CREATE TABLE "Address" (
  "id" INTEGER PRIMARY KEY,
  "customer_id" INTEGER NOT NULL REFERENCES "Customer" ("id") ON DELETE CASCADE,
  "billing_of" INTEGER REFERENCES "Customer" ("id") ON DELETE SET NULL,
  "street" TEXT,
  "zip" CHAR(5)
);
CREATE TABLE "Category" (
  "id" INTEGER PRIMARY KEY,
  "parent_id" INTEGER REFERENCES "Category" ("id"),
  "title" VARCHAR(50) NOT NULL
);
CREATE TABLE "Product" (
  "id" INTEGER PRIMARY KEY,
  "category_id" INTEGER REFERENCES "Category" ("id"),
  "vendor" VARCHAR(20) NOT NULL,
  "code" VARCHAR(20) NOT NULL,
  "price" FLOAT
);
CREATE UNIQUE INDEX "Product_vendor_code" ON "Product" ("vendor", "code");
CREATE INDEX "Product_category" ON "Product" ("category_id");
CREATE TABLE "OrderLine" (
  "order_no" INTEGER NOT NULL,
  "line_no" INTEGER NOT NULL,
  "product_id" INTEGER NOT NULL REFERENCES "Product" ("id"),
  "quantity" INTEGER NOT NULL,
  PRIMARY KEY ("order_no", "line_no")
);
CREATE TABLE "Shipment" (
  "id" INTEGER PRIMARY KEY,
  "order_no" INTEGER NOT NULL,
  "line_no" INTEGER NOT NULL,
  "sent" TIMESTAMP,
  FOREIGN KEY ("order_no", "line_no") REFERENCES "OrderLine" ("order_no", "line_no")
);
CREATE TABLE "Passport" (
  "id" INTEGER PRIMARY KEY,
  "customer_id" INTEGER NOT NULL UNIQUE REFERENCES "Customer" ("id"),
  "number" VARCHAR(20) NOT NULL
);
CREATE TABLE "AuditLog" (
  "happened" TIMESTAMP NOT NULL,
  "message" TEXT
);
CREATE INDEX "AuditLog_happened" ON "AuditLog" ("happened");
