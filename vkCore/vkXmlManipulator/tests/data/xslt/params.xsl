<?xml version="1.0"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="xml" encoding="UTF-8"/>
  <xsl:param name="title" select="'none'"/>
  <xsl:param name="limit" select="0"/>
  <xsl:template match="/">
    <result title="{$title}">
      <xsl:value-of select="$title"/>
      <xsl:for-each select="//item[@price &gt; $limit]"><n><xsl:value-of select="@name"/></n></xsl:for-each>
    </result>
  </xsl:template>
</xsl:stylesheet>
