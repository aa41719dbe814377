<?xml version="1.0" encoding="UTF-8"?>
<!-- The number of entities a Doctrine project document loads as: the elements of one name (a model
     that several schema files define, written in each file's module) are loaded as one entity. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="xml" encoding="UTF-8"/>
  <xsl:key name="entities" match="entity" use="@name"/>
  <xsl:template match="/">
    <entities count="{count(//entity[generate-id() = generate-id(key('entities', @name)[1])])}"/>
  </xsl:template>
</xsl:stylesheet>
