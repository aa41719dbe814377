<?xml version="1.0" encoding="UTF-8"?>
<!-- For each interface of the parameter "interfaces" (names without spaces, one a line), the class
     declarations of the merged pieces that implement it and whose class is mapped as an entity or a
     mapped superclass: an "interface" element each, in the parameter's order, with the name of the
     first such declaration in document order ("first") and the number of the others that name
     another class ("others"). -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:str="http://exslt.org/strings" exclude-result-prefixes="str">
  <xsl:output method="xml" version="1.0" encoding="UTF-8" indent="no"/>

  <xsl:param name="interfaces" select="''"/>

  <xsl:key name="mapped" match="class[@kind = 'entity' or @kind = 'mapped-superclass']" use="@name"/>
  <xsl:key name="implements" match="class-declaration" use="str:tokenize(@implements, ' &#9;&#10;&#13;')"/>

  <xsl:template match="/">
    <xsl:variable name="root" select="/"/>
    <implementers>
      <xsl:for-each select="str:tokenize($interfaces, '&#10;')">
        <xsl:variable name="name" select="string(.)"/>
        <xsl:for-each select="$root">
          <xsl:variable name="found" select="key('implements', $name)[key('mapped', @name)]"/>
          <interface first="{$found[1]/@name}" others="{count($found[@name != string($found[1]/@name)])}"/>
        </xsl:for-each>
      </xsl:for-each>
    </implementers>
  </xsl:template>
</xsl:stylesheet>
