<?xml version="1.0"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="xml" indent="yes" encoding="UTF-8"/>
  <xsl:template match="/">
    <sorted>
      <xsl:for-each select="//item">
        <xsl:sort select="@name"/>
        <xsl:sort select="@price" data-type="number" order="descending"/>
        <entry name="{@name}" price="{@price}"><xsl:value-of select="."/></entry>
      </xsl:for-each>
    </sorted>
  </xsl:template>
</xsl:stylesheet>
