<?xml version="1.0" encoding="UTF-8"?>
<!-- CakePHP importer: the syntax-tree XML of one PHP source to its "cakephp-source" piece: each
     class with its namespace and whether it is abstract, and the statements of the methods
     the importer reads (a Table class's initialize(), a migration's change() and up()) as text.

     Parameter: file, the source's path (named in messages). -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="xml" version="1.0" encoding="UTF-8" indent="yes"/>

  <xsl:param name="file" select="''"/>

  <xsl:variable name="namespace" select="string((//namespace-current)[last()]/@namespace)"/>

  <xsl:template match="/">
    <cakephp-source file="{$file}">
      <xsl:apply-templates select="//class"/>
    </cakephp-source>
  </xsl:template>

  <xsl:template match="class">
    <class name="{@name}" namespace="{$namespace}" abstract="{contains(concat(' ', @member-access-modifier, ' '), ' abstract ')}">
      <xsl:for-each select="function[@name = 'initialize' or @name = 'change' or @name = 'up']">
        <method name="{@name}">
          <!-- A statement that starts with a variable is a "variable" whose text is its content-before. -->
          <xsl:for-each select=".//unknown | .//command | .//variable">
            <statement><xsl:value-of select="concat(@content, @content-before)"/></statement>
          </xsl:for-each>
        </method>
      </xsl:for-each>
    </class>
  </xsl:template>

</xsl:stylesheet>
