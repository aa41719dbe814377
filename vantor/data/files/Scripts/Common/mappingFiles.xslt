<?xml version="1.0" encoding="UTF-8"?>
<!-- What the importers of XML and YAML mapping files share: a class name resolved as Doctrine's
     drivers resolve it, a bare name in the namespace of the mapped class, and the text templates
     (namespace-of). Included by each framework's stylesheet of mapping files. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:import href="text.xslt"/>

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
