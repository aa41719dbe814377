-- The design the database import is tested on (MariaDB form; the SQLite and PostgreSQL forms
-- hold the same tables), with an unsigned column and an enum.
CREATE TABLE `Customer` (
  `id` INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `Name` VARCHAR(80) NOT NULL,
  `email` VARCHAR(120),
  `balance` DECIMAL(10,2) NOT NULL DEFAULT 0,
  `rating` DOUBLE,
  `active` TINYINT(1) NOT NULL DEFAULT 1,
  `born` DATE,
  `wakes` TIME,
  `created` TIMESTAMP NULL,
  `notes` TEXT,
  `points` INT UNSIGNED NOT NULL DEFAULT 0,
  `status` ENUM('new','active','closed') NOT NULL DEFAULT 'new',
  UNIQUE KEY `Customer_email` (`email`)
) ENGINE=InnoDB;
CREATE TABLE `Address` (
  `id` INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `customer_id` INT NOT NULL,
  `billing_of` INT,
  `street` TEXT,
  `zip` CHAR(5),
  CONSTRAINT `Address_customer` FOREIGN KEY (`customer_id`) REFERENCES `Customer` (`id`) ON DELETE CASCADE,
  CONSTRAINT `Address_billing` FOREIGN KEY (`billing_of`) REFERENCES `Customer` (`id`) ON DELETE SET NULL
) ENGINE=InnoDB;
CREATE TABLE `Category` (
  `id` INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `parent_id` INT,
  `title` VARCHAR(50) NOT NULL,
  CONSTRAINT `Category_parent` FOREIGN KEY (`parent_id`) REFERENCES `Category` (`id`)
) ENGINE=InnoDB;
CREATE TABLE `Product` (
  `id` INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `category_id` INT,
  `vendor` VARCHAR(20) NOT NULL,
  `code` VARCHAR(20) NOT NULL,
  `price` FLOAT,
  UNIQUE KEY `Product_vendor_code` (`vendor`, `code`),
  KEY `Product_category` (`category_id`),
  CONSTRAINT `Product_category_fk` FOREIGN KEY (`category_id`) REFERENCES `Category` (`id`)
) ENGINE=InnoDB;
CREATE TABLE `OrderLine` (
  `order_no` INT NOT NULL,
  `line_no` INT NOT NULL,
  `product_id` INT NOT NULL,
  `quantity` INT NOT NULL,
  PRIMARY KEY (`order_no`, `line_no`),
  CONSTRAINT `OrderLine_product` FOREIGN KEY (`product_id`) REFERENCES `Product` (`id`)
) ENGINE=InnoDB;
CREATE TABLE `Shipment` (
  `id` INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `order_no` INT NOT NULL,
  `line_no` INT NOT NULL,
  `sent` TIMESTAMP NULL,
  CONSTRAINT `Shipment_line` FOREIGN KEY (`order_no`, `line_no`) REFERENCES `OrderLine` (`order_no`, `line_no`)
) ENGINE=InnoDB;
CREATE TABLE `Passport` (
  `id` INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `customer_id` INT NOT NULL,
  `number` VARCHAR(20) NOT NULL,
  UNIQUE KEY `Passport_customer` (`customer_id`),
  CONSTRAINT `Passport_customer_fk` FOREIGN KEY (`customer_id`) REFERENCES `Customer` (`id`)
) ENGINE=InnoDB;
CREATE TABLE `AuditLog` (
  `happened` TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP,
  `message` TEXT,
  KEY `AuditLog_happened` (`happened`)
) ENGINE=InnoDB;
