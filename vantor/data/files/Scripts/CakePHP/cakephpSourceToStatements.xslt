<?xml version="1.0" encoding="UTF-8"?>
<!-- CakePHP importer: the syntax-tree XML of one PHP source to its "cakephp-source" piece: the
     file's namespace and use imports, each class with its parent, whether it is abstract, its
     properties' values, and the bodies of the methods the importer reads (a Table class's
     initialize(), a migration's change() and up()) as source text.

     Parameter: file, the source's path (named in messages). -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="xml" version="1.0" encoding="UTF-8" indent="yes"/>

  <xsl:param name="file" select="''"/>

  <xsl:variable name="namespace" select="string((//namespace-current)[last()]/@namespace)"/>

  <xsl:template match="/">
    <cakephp-source file="{$file}" namespace="{$namespace}">
      <xsl:for-each select="//namespace-alias[not(@type) or @type = '' or @type = 'class']">
        <use alias="{@alias}" namespace="{@namespace}"/>
      </xsl:for-each>
      <xsl:apply-templates select="//class"/>
    </cakephp-source>
  </xsl:template>

  <xsl:template match="class">
    <class name="{@name}" namespace="{$namespace}" extends="{@extends}"
           abstract="{contains(concat(' ', @member-access-modifier, ' '), ' abstract ')}">
      <xsl:for-each select="variable[@variable-assign]">
        <property name="{@name}"><xsl:value-of select="@variable-assign"/></property>
      </xsl:for-each>
      <xsl:for-each select="function[@name = 'initialize' or @name = 'change' or @name = 'up']">
        <method name="{@name}">
          <xsl:for-each select="*">
            <xsl:apply-templates select="." mode="text"/>
          </xsl:for-each>
        </method>
      </xsl:for-each>
    </class>
  </xsl:template>

  <!-- A method's statements as source text: each element's text before, its own content, its
       children and its text after, in document order; comments hold no statement. -->
  <xsl:template match="comment" mode="text"/>

  <xsl:template match="*" mode="text">
    <xsl:value-of select="concat(@content-before, @group-begin, @content)"/>
    <xsl:apply-templates select="*[not(self::annotations or self::annotations-raw or self::annotations-standalone)]" mode="text"/>
    <xsl:value-of select="concat(@group-end, @content-after)"/>
  </xsl:template>

</xsl:stylesheet>
