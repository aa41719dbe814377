<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="xml" indent="yes"/>
  <xsl:template match="/entities">
    <sorted>
      <xsl:for-each select="entity">
        <xsl:sort select="@name"/>
        <entity name="{@name}" fields="{count(field)}"/>
      </xsl:for-each>
    </sorted>
  </xsl:template>
</xsl:stylesheet>
