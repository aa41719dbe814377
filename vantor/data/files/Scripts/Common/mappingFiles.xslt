<?xml version="1.0" encoding="UTF-8"?>
<!-- What the importers of XML and YAML mapping files share: the namespace of a full class name, and
     a class name resolved as Doctrine's drivers resolve it, a bare name in the namespace of the
     mapped class. Included by each framework's stylesheet of mapping files. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">

  <xsl:template name="namespace-of">
    <xsl:param name="name"/>
    <xsl:if test="contains($name, '\')">
      <xsl:value-of select="substring-before($name, '\')"/>
      <xsl:variable name="rest" select="substring-after($name, '\')"/>
      <xsl:if test="contains($rest, '\')">
        <xsl:text>\</xsl:text>
        <xsl:call-template name="namespace-of">
          <xsl:with-param name="name" select="$rest"/>
        </xsl:call-template>
      </xsl:if>
    </xsl:if>
  </xsl:template>

  <xsl:template name="resolve">
    <xsl:param name="name"/>
    <xsl:param name="namespace"/>
    <xsl:choose>
      <xsl:when test="starts-with($name, '\')"><xsl:value-of select="substring($name, 2)"/></xsl:when>
      <xsl:when test="contains($name, '\') or $namespace = ''"><xsl:value-of select="$name"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="concat($namespace, '\', $name)"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>
</xsl:stylesheet>
